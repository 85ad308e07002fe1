#pragma once
// The tab "O programie": the program's name, version and maker, with links to its
// mail address and web page.

#include <QWidget>

class QLabel;

namespace quarn::host {

class AboutPage : public QWidget {
public:
    AboutPage();

private:
    QLabel* lbWersja_ = nullptr;
};

} // namespace quarn::host
