#pragma once
// The preview window: one recorded page at a time at one of five zoom steps, page
// navigation, and printing of the recorded pages.

#include "platform/FormStorage.h"
#include "print/engine/PrintObject.h"

#include <QDialog>
#include <QImage>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

namespace quarn {

class TGradientButton;

class TPreviewForm : public QDialog {
    Q_OBJECT
public:
    // The zoom items "60 %" … "100 %" stand for these factors of the true size.
    static constexpr std::array<float, 5> kZoomFactors{0.52f, 0.64f, 0.78f, 0.94f, 1.00f};

    explicit TPreviewForm(TMWPrintObject& engine, QWidget* parent = nullptr);
    ~TPreviewForm() override;

    // What showing the window does: the zoom item of the start percentage, page 1, the
    // hints; then the page is drawn.
    void start(TMWStartPercent percent);
    // Shows the window modal, at the size and zoom the user left it at; the first time
    // about nine tenths of the screen's height, the zoom of the start percentage.
    int showModal(TMWStartPercent percent);
    // The size of a first showing on the window's screen.
    QSize firstSize() const;

    int currentPage() const { return page_; }
    int zoomIndex() const;
    const QImage& pageImage() const { return image_; }

    void showPage(int page);
    void applyZoom();
    void printDocument();

    TGradientButton* CloseBtn = nullptr;
    TGradientButton* PrintBtn = nullptr;
    QLabel* ZoomLabel = nullptr;
    QComboBox* ZoomFactor = nullptr;
    QToolButton* FirstPage = nullptr;
    QToolButton* PrevPage = nullptr;
    QToolButton* NextPage = nullptr;
    QToolButton* LastPage = nullptr;
    QLineEdit* PgNumb = nullptr;
    QScrollArea* PreviewPane = nullptr;
    QWidget* DisplayPage = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

private:
    bool handleKey(QKeyEvent* event);
    bool drawCurrentPage();
    void layoutPage();
    void pageBoxLeft();
    void stepZoom(int step);

    TMWPrintObject& engine_;
    int page_ = 1;
    QImage image_;
    QWidget* canvas_ = nullptr; // inside the pane, holding the page image
    FormStorage storage_{QStringLiteral("quarndruki.ini"), QStringLiteral("previewform")};
};

// Lets the engine show its documents in the preview window.
void attachPreviewWindow(TMWPrintObject& engine, QWidget* parent = nullptr);

} // namespace quarn
