#pragma once
// Windows owned by the application: created once on first use, reused, and deleted
// when the application object goes away.

class QWidget;

namespace quarn::forms {

void deleteWithApplication(QWidget* window);

} // namespace quarn::forms
