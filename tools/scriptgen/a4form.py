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


def choice(s, x, y, n, label):
    """A square with the number and label beside it; "X" inside when chosen."""
    s.emit("R=%s,%s,3.5,3.5|1|" % (fmt(x), fmt(y)))
    s.emit("P%d=%s,%s,C||Arial,8,B" % (n, fmt(x + 1.75), fmt(y - 0.2)))
    s.emit("T=%s,%s|%d. %s|Arial,7" % (fmt(x + 4.5), fmt(y + 0.2), n, label))


def labelled_amount(s, y, text, n, label_share=0.7):
    """A row: the description on the left, box n with its amount on the right."""
    s.label_cell(L, y, W * label_share, text)
    s.box(L + W * label_share, y, W * (1 - label_share), n, "", "amount")
    return y + BOX_H


def say_line(s, y, n):
    """The amount of box n in words, under its row, when it is above zero. The value
    carries the thousands separator, which the words do not read: the blanks go first."""
    number, var = "KWOTA%d" % n, "SLOWNIE%d" % n
    s.emit("SET %s=STR [%d]-' '-' '-' '" % (number, n))
    s.emit("SET %s=STR %s" % (var, number))
    s.emit("EVAL SAY %s" % var)
    s.emit("R=%s,%s,%s,7|1|" % (fmt(L), fmt(y), fmt(W)))
    s.emit("T=%s,%s|Słownie złotych:|Arial,5" % (fmt(L + 0.8), fmt(y + 0.5)))
    s.emit("IF {EVAL %s > 0} T=%s,%s,%sX|STR %s|Arial,8,I" % (number, fmt(L + 20), fmt(y + 2), fmt(W - 22), var))
    return y + 7
