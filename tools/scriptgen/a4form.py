"""Drawing blocks of the print scripts of the declarations on plain A4 paper: the
lettered sections on grey bands, every box a frame with its number and label in small
type and the value inside, the header and the footer of a page. A generator collects
the lines with a Script and writes them out (UTF-8 with CR LF; the build installs the
scripts in code page 1250)."""

L, R = 10.0, 200.0          # left and right edge of the form
W = R - L
BOX_H = 9.0


def fmt(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


class Script:
    def __init__(self, symbol, pages):
        self.symbol = symbol  # "PIT-16A", in the footer
        self.pages = pages
        self.out = []

    def emit(self, line=""):
        self.out.append(line)

    def band(self, y, title, h=6.0):
        self.emit("B=%s,%s,%s,%s|0|SHADE 215" % (fmt(L), fmt(y), fmt(W), fmt(h)))
        self.emit("R=%s,%s,%s,%s|1|" % (fmt(L), fmt(y), fmt(W), fmt(h)))
        self.emit("T=%s,%s|%s|Arial,8,B" % (fmt(L + 1.5), fmt(y + 1.2), title))
        return y + h

    def caption(self, x, y, n, label):
        head = ("poz. %d" % n) if n else ""
        if label:
            head = (head + " " + label).strip()
        if head:
            self.emit("T=%s,%s|%s|Arial,5" % (fmt(x + 0.8), fmt(y + 0.5), head))

    def box(self, x, y, w, n, label, kind="text", h=BOX_H):
        """A frame with its number and label; the value right-aligned for amounts."""
        self.emit("; poz. %d" % n)
        self.emit("R=%s,%s,%s,%s|1|" % (fmt(x), fmt(y), fmt(w), fmt(h)))
        self.caption(x, y, n, label)
        if kind == "amount":
            self.emit("P%d=%s,%s,RE||Arial,9" % (n, fmt(x + w - 1.5), fmt(y + h - 5.2)))
        else:
            self.emit("P%d=%s,%s,%sX||Arial,9" % (n, fmt(x + 1.5), fmt(y + h - 5.2), fmt(w - 3)))

    def label_cell(self, x, y, w, text, h=BOX_H, style="Arial,7"):
        self.emit("R=%s,%s,%s,%s|1|" % (fmt(x), fmt(y), fmt(w), fmt(h)))
        self.emit("T=%s,%s,%sX|%s|%s" % (fmt(x + 1.5), fmt(y + h / 2 - 1.6), fmt(w - 3), text, style))

    def row(self, y, cells, h=BOX_H):
        """cells: (width share, number, label, kind); the shares add up to 1."""
        x = L
        for share, n, label, kind in cells:
            w = W * share
            self.box(x, y, w, n, label, kind, h)
            x += w
        return y + h

    def page_start(self, number):
        self.emit()
        self.emit("; ---------------------------------------------------------------- strona %d" % number)
        self.emit("PAGE")
        # Read with every page, as lines before the first page are left out.
        self.emit("MEASURE=MM")
        self.emit("FORM=A4")
        self.emit("FONT=Arial,9")

    def page_footer(self, number):
        self.emit("L=%s,285,%s,0" % (fmt(L), fmt(W)))
        self.emit("T=%s,286.5|%s (2000)|Arial,7" % (fmt(L), self.symbol))
        self.emit("T=%s,286.5,R|Strona %d z %d|Arial,7" % (fmt(R), number, self.pages))

    def header(self, title_lines, basis, symbol_width=42):
        """The symbol in large type, the title beside it, the legal basis under it."""
        self.emit("B=%s,10,%s,16|0|SHADE 235" % (fmt(L), fmt(W)))
        self.emit("R=%s,10,%s,16|2|" % (fmt(L), fmt(W)))
        self.emit("T=%s,11.5|%s|Arial,20,B" % (fmt(L + 3), self.symbol))
        y = 11.5
        for line in title_lines:
            self.emit("T=%s,%s|%s|Arial,8,B" % (fmt(L + symbol_width), fmt(y), line))
            y += 3.6
        self.emit("T=%s,%s,%sX|%s|Arial,6" % (fmt(L + symbol_width), fmt(max(y, 21.5)), fmt(W - symbol_width - 2), basis))

    def write(self, path):
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write("\r\n".join(self.out) + "\r\n")
