#pragma once

class QCoreApplication;

namespace qv::ui {

// Loads Qt's own French texts (standard buttons, file dialogs, the context
// menus of text fields) from the system's Qt translations. False when they
// are not installed: the program then shows Qt's English texts.
bool installFrenchTranslations(QCoreApplication *app);

} // namespace qv::ui
