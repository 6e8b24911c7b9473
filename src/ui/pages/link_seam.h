#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace sonwick {

enum class LinkStyle { Product, Library };

// A label that shows an address as its text and hint and opens it on a click.
QWidget *createLinkLabel(QWidget *parent, const QString &name, const QString &url, LinkStyle style,
                         const std::function<void(const QString &)> &open);

} // namespace sonwick
