#pragma once
// The page origins of a print script, as the calibration window edits them: the file
// kept as raw lines with their own line ends, one entry per "PAGE" line with its
// origin and the shift chosen for it, and the file written back with only the "PAGE"
// lines replaced. Every other byte of the file stays as it was.

#include <QByteArray>
#include <QString>

#include <vector>

namespace quarn {

struct TFormPageInfo {
    int line = 0; // index of the "PAGE" line among the lines of the file
    double X = 0;
    double Y = 0;
    double DX = 0;
    double DY = 0;
};

using TFormPageInfoArray = std::vector<TFormPageInfo>;

class TScriptPages {
public:
    // The step of one move, in the script's unit (millimetres unless it says otherwise).
    static constexpr double kStep = 0.5;

    // Takes the file's bytes: splits them into lines (ended by CR LF, LF or a lone CR,
    // as the script reader does) and finds the "PAGE" lines and the document name.
    void Load(const QByteArray& bytes);
    void Clear();

    const TFormPageInfoArray& Pages() const { return pages_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // The document name of the script's "NAME=" line; "Formularz" without one.
    const QString& FormName() const { return formName_; }

    // 1-based; 0 when no page is selected.
    int CurrentPage() const { return current_; }
    // Selects page n; a page that does not exist leaves none selected.
    void SelectPage(int n);
    const TFormPageInfo* Current() const;
    // Adds to the shift of the selected page (nothing without one).
    void Move(double dx, double dy);

    // The file with every "PAGE" line rewritten as "PAGE X.XX,Y.YY" of its shifted
    // origin (keeping its own line end); a shifted origin that is not a finite number
    // leaves its line as it was.
    QByteArray Saved() const;

    // "PAGE " and the two numbers with the mask "#.##".
    static QByteArray pageLine(double x, double y);

private:
    struct Line {
        QByteArray text;
        QByteArray end;
    };

    QByteArray bom_;
    std::vector<Line> lines_;
    TFormPageInfoArray pages_;
    QString formName_ = QStringLiteral("Formularz");
    int current_ = 0;
};

} // namespace quarn
