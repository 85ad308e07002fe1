// The PIT-37 form window on its own, for the test that reads it through a real AT-SPI
// bus: it shows the window modally with the page of box 44 turned up, says "ready" on
// standard output, and closes the window when standard input ends or after 60 s.

#include "forms/FormClasses.h"
#include "forms/core/FormComponent.h"
#include "forms/window/TfrmDruk.h"
#include "interfaces/ClassIds.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using namespace quarn;
using namespace quarn::forms;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const FormClass* pit37 = nullptr;
    for (const FormClass& c : formClasses())
        if (c.clsid == CLSID_Pit37_2000)
            pit37 = &c;
    if (!pit37)
        return 2;
    ComPtr<IQuarnDruk> component(new FormComponent(*pit37));
    auto* object = static_cast<FormComponent*>(component.get());
    auto* window = dynamic_cast<TfrmDruk*>(object->window());
    if (!window)
        return 2;
    object->form().prepareNew();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, window, [&input, window] {
        char c = 0;
        if (::read(STDIN_FILENO, &c, 1) <= 0 || c == 'q') {
            input.setEnabled(false);
            window->done(-1);
        }
    });
    QTimer::singleShot(60000, window, [window] { window->done(-1); });
    QTimer::singleShot(0, window, [window] {
        if (QWidget* box = window->controlOf(44)) {
            for (int page = 1; window->pageControl() && page <= window->pageControl()->count(); ++page) {
                window->showPage(page);
                if (box->isVisibleTo(window))
                    break;
            }
        }
        std::puts("ready");
        std::fflush(stdout);
    });
    int result = 0;
    component->Execute(&result);
    return 0;
}
