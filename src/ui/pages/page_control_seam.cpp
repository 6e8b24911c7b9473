#include "ui/pages/page_control_seam.h"

namespace sonwick {

QTabWidget *createPageControl(QWidget *parent, const QString &name)
{
    auto *pages = new QTabWidget(parent);
    pages->setObjectName(name);
    pages->setDocumentMode(true);
    return pages;
}

} // namespace sonwick
