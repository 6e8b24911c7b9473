#pragma once

#include "tagging/tag_record.h"

class QWidget;

namespace sonwick {

// The Tag page's texts and switches as they stand, read from its controls by
// name under `root` (the main window).
TagPageState ReadTagPage(const QWidget &root);

} // namespace sonwick
