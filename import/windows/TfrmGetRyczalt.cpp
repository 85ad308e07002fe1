/*
 * Edits three flat-rate rows. The constructor reads initial[0] to initial[2] into editors kept by
 * row in stawka_, kol_ and atr_. settings() reads them back in the same order, and run() returns
 * them only when the dialog is accepted. Every editor and each inner line edit of the spin boxes
 * carries the dialog's event filter. The filter makes Enter move the focus, F2 accept and Esc
 * reject.
 */
#include "TfrmGetRyczalt.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quarn::movax {

TfrmGetRyczalt::TfrmGetRyczalt(const FlatRateSettings& initial, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmGetRyczalt"));
    setWindowTitle(QStringLiteral("Określ stawki ryczałtu w MOVAX..."));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Stawka ryczałtu:"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Kolumna KPR"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Atrybut"), this), 0, 2);
    // Exactly three rows are built, matching the three-element editor arrays, so initial must hold
    // at least three settings.
    for (int i = 0; i < 3; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        auto* rate = new QDoubleSpinBox(this);
        // The object names number the rows from 1: Stawka1 to Stawka3, Kol1 to Kol3 and Atr1 to
        // Atr3.
        rate->setObjectName(QStringLiteral("Stawka%1").arg(i + 1));
        // With the Polish locale, the rate shows and accepts a decimal comma.
        rate->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
        // These ranges match the clamping applied to scripted rows: rate 0 to 100, column 0 to 17.
        rate->setRange(0, 100);
        rate->setDecimals(2);
        rate->setValue(initial[k].rate);
        auto* column = new QSpinBox(this);
        column->setObjectName(QStringLiteral("Kol%1").arg(i + 1));
        column->setRange(0, 17);
        column->setValue(initial[k].column);
        // The initial attribute is cut to two characters because the field's maximum length is 2.
        auto* attribute = new QLineEdit(initial[k].attribute.left(2), this);
        attribute->setObjectName(QStringLiteral("Atr%1").arg(i + 1));
        attribute->setMaxLength(2);
        // The keys reach the spin boxes' own line edits first.
        for (QWidget* w : {static_cast<QWidget*>(rate), static_cast<QWidget*>(column), static_cast<QWidget*>(attribute)}) {
            w->installEventFilter(this);
            for (QLineEdit* inner : w->findChildren<QLineEdit*>())
                inner->installEventFilter(this);
        }
        grid->addWidget(rate, i + 1, 0);
        grid->addWidget(column, i + 1, 1);
        grid->addWidget(attribute, i + 1, 2);
        stawka_[k] = rate;
        kol_[k] = column;
        atr_[k] = attribute;
    }
    auto* ok = new QPushButton(QStringLiteral("F2 Zatwierdź"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    // Without auto-default, Return in a field presses no button, so the filter's focus move is
    // what happens.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("ESC Porzuć"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // A fixed-size constraint keeps the dialog at its layout's size. adjustSize runs before
    // centring so rect() already has the final size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

FlatRateSettings TfrmGetRyczalt::settings() const
{
    FlatRateSettings s;
    for (std::size_t k = 0; k < s.size(); ++k)
        s[k] = FlatRateSetting{stawka_[k]->value(), kol_[k]->value(), atr_[k]->text().left(2)};
    return s;
}

std::optional<FlatRateSettings> TfrmGetRyczalt::run()
{
    stawka_[0]->setFocus();
    // Selecting the first rate lets typing replace it at once.
    stawka_[0]->selectAll();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return settings();
}

bool TfrmGetRyczalt::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Unlike answerDialogKey, Return here moves to the next control rather than confirming;
        // only F2 confirms.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextPrevChild(true);
            return true;
        }
        if (key == Qt::Key_F2) {
            accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace quarn::movax
