"""Drawing blocks of the print scripts of the declarations on plain A4 paper: the
lettered sections on grey bands, every box a frame with its number and label in small
type and the value inside, the header and the footer of a page. A generator collects
the lines with a Script and writes them out (UTF-8 with CR LF; the build installs the
scripts in code page 1250).

A value may carry a condition (a spouse's value prints only for joint taxation or
while the spouse is named): the line is then prefixed with "IF {condition}". A masked
box (a NIP, a date, a postal code) prints only when it holds more than its mask's own
characters, so an empty box stays empty on paper."""

import os
import sys

L, R = 10.0, 200.0          # left and right edge of the form
W = R - L
BOX_H = 9.0


def fmt(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def masked(mask):
    """The kind of a masked box: its mask as the form gives it (Delphi style, a "\\"
    making the next character a literal), "09#" being the positions left to digits."""
    return ("masked", mask)


def digit_places(mask):
    """The 1-based positions of the box's text that the mask leaves to digits."""
    places, i, pos = [], 0, 0
    while i < len(mask):
        if mask[i] == "\\":
            i += 1
        elif mask[i] in "09#":
            places.append(pos + 1)
        i += 1
        pos += 1
    return places


NIP = masked("999-999-99-99")
NIP_HASH = masked("###-###-##-##")
DATE = masked("##.##.####")
POSTCODE = masked("##-###")
YEAR = masked("\\2\\0##")


class Script:
    def __init__(self, symbol, pages):
        self.symbol = symbol  # "PIT-16A", in the footer
        self.pages = pages
        self.out = []
        # Boxes the program keeps that have no number on the paper form (a second
        # line, a description, a column of the form's own table): their frames carry
        # the label only. Numbers from 1000 up are the program's own anyway.
        self.unnumbered = set()

    def emit(self, line=""):
        self.out.append(line)

    def opening(self, what):
        """The comment lines naming the script and the generator run, and the name the
        print manager shows; what: "zeznania", "załącznika"..."""
        self.emit("; Wydruk %s %s za rok 2000 na czystym arkuszu A4." % (what, self.symbol))
        self.emit("; Plik wygenerowany przez tools/scriptgen/%s." % os.path.basename(sys.argv[0]))
        self.emit("NAME=%s (2000)" % self.symbol)

    def band(self, y, title, h=6.0):
        self.emit("B=%s,%s,%s,%s|0|SHADE 215" % (fmt(L), fmt(y), fmt(W), fmt(h)))
        self.emit("R=%s,%s,%s,%s|1|" % (fmt(L), fmt(y), fmt(W), fmt(h)))
        self.emit("T=%s,%s|%s|Arial,8,B" % (fmt(L + 1.5), fmt(y + 1.2), title))
        return y + h

    def caption(self, x, y, n, label):
        head = ("poz. %d" % n) if n and n < 1000 and n not in self.unnumbered else ""
        if label:
            head = (head + " " + label).strip()
        if head:
            self.emit("T=%s,%s|%s|Arial,5" % (fmt(x + 0.8), fmt(y + 0.5), head))

    def value(self, n, x, y, w, kind="text", cond=None, h=BOX_H):
        """The value of box n in a frame h high: amounts right-aligned, choices as a
        centred "X" at (x, y), text from the left, clipped to the frame. A masked box
        prints only when one of the positions its mask leaves to digits is filled; an
        item has one condition, so the box's own condition decides whether those
        positions are taken at all."""
        if isinstance(kind, tuple):
            var = "WART%d" % n
            if cond:
                self.emit("SET %s=STR ''" % var)
            prefix = "IF {%s} " % cond if cond else ""
            self.emit("%sSET %s=STR %s" % (prefix, var, "+".join("%d.TEXT[%d]" % (n, i) for i in digit_places(kind[1]))))
            kind, cond = "text", "%s<>''" % var
        prefix = "IF {%s} " % cond if cond else ""
        if kind == "grouped":
            # An amount the form keeps without thousands separators ("83125,00"): its
            # digits grouped as every other amount's, nothing for zero.
            assert cond is None
            var = "GRUPY%d" % n
            self.emit("SET %s=FORMAT [%d],### ### ### ###.##" % (var, n))
            self.emit("EVAL TRIM %s" % var)
            self.emit("IF {EVAL [%d]<>0} T=%s,%s,R|STR %s|Arial,9" % (n, fmt(x + w - 1.5), fmt(y + h - 5.2), var))
        elif kind == "amount":
            self.emit("%sP%d=%s,%s,RE||Arial,9" % (prefix, n, fmt(x + w - 1.5), fmt(y + h - 5.2)))
        elif kind == "choice":
            self.emit("%sP%d=%s,%s,C||Arial,8,B" % (prefix, n, fmt(x), fmt(y)))
        else:
            self.emit("%sP%d=%s,%s,%sX||Arial,9" % (prefix, n, fmt(x + 1.5), fmt(y + h - 5.2), fmt(w - 3)))

    def box(self, x, y, w, n, label="", kind="amount", h=BOX_H, cond=None, line_h=None):
        """A frame with its number and label, the value inside at the foot of the
        frame's first line_h millimetres (of the whole frame unless given)."""
        self.emit("; poz. %d" % n)
        self.emit("R=%s,%s,%s,%s|1|" % (fmt(x), fmt(y), fmt(w), fmt(h)))
        self.caption(x, y, n, label)
        self.value(n, x, y, w, kind, cond, line_h or h)

    def label_cell(self, x, y, w, text, h=BOX_H, style="Arial,7", top=None, pad=1.5):
        """A frame with a text in it, clipped to the frame less pad on each side; the
        text centred upright unless top places it."""
        self.emit("R=%s,%s,%s,%s|1|" % (fmt(x), fmt(y), fmt(w), fmt(h)))
        ty = y + (h / 2 - 1.6 if top is None else top)
        self.emit("T=%s,%s,%sX|%s|%s" % (fmt(x + pad), fmt(ty), fmt(w - 2 * pad), text, style))

    def row(self, y, cells, h=BOX_H, line_h=None):
        """cells: (width share, number, label, kind), with a fifth item the value's
        condition; the shares add up to 1."""
        x = L
        for share, n, label, kind, *cond in cells:
            w = W * share
            self.box(x, y, w, n, label, kind, h, *cond, line_h=line_h)
            x += w
        return y + h

    def amount_cells(self, x, y, widths, boxes, h=BOX_H, kind="amount", cond=None):
        """Boxes side by side from x: a box is a number, (number, condition), or None
        for a shaded cell with no box; cond is the condition of plain numbers."""
        for w, b in zip(widths, boxes):
            if b is None:
                self.emit("B=%s,%s,%s,%s|1|SHADE 200" % (fmt(x), fmt(y), fmt(w), fmt(h)))
            else:
                n, c = b if isinstance(b, tuple) else (b, cond)
                self.box(x, y, w, n, "", kind, h, c)
            x += w

    def line(self, y, text, boxes, share=0.7, columns=1, h=BOX_H, text_top=None):
        """A line of the form: its text on the left, the amount boxes (a number or a
        list, see amount_cells) in as many equal columns as given to the right."""
        boxes = boxes if isinstance(boxes, list) else [boxes]
        self.label_cell(L, y, W * share, text, h, top=text_top)
        self.amount_cells(L + W * share, y, [W * (1 - share) / columns] * len(boxes), boxes, h)
        return y + h

    def column_heads(self, x, y, widths, heads, shaded=True, h=5.0):
        """Heads of a table's columns in small bold type, on a light grey or framed."""
        for w, head in zip(widths, heads):
            if shaded:
                self.emit("B=%s,%s,%s,%s|1|SHADE 235" % (fmt(x), fmt(y), fmt(w), fmt(h)))
            else:
                self.emit("R=%s,%s,%s,%s|1|" % (fmt(x), fmt(y), fmt(w), fmt(h)))
            self.emit("T=%s,%s|%s|Arial,6,B" % (fmt(x + 1), fmt(y + 1.3), head))
            x += w
        return y + h

    def choice(self, x, y, n, label, cond=None):
        """A square with "X" inside when chosen, its number and label beside it (no
        text at all when label is None)."""
        self.emit("R=%s,%s,3.5,3.5|1|" % (fmt(x), fmt(y)))
        self.value(n, x + 1.75, y - 0.2, 0, "choice", cond)
        if label is not None:
            self.emit("T=%s,%s|%d. %s|Arial,7" % (fmt(x + 4.5), fmt(y + 0.2), n, label))

    def choice_frame(self, y, heading, options, h=9.0, at=4.0):
        """A frame with its heading and the squares of one choice side by side, at
        from the top: options are (x offset, number, label)."""
        self.emit("R=%s,%s,%s,%s|1|" % (fmt(L), fmt(y), fmt(W), fmt(h)))
        self.emit("T=%s,%s|%s|Arial,6" % (fmt(L + 0.8), fmt(y + 0.5), heading))
        for dx, n, label in options:
            self.choice(L + dx, y + at, n, label)
        return y + h

    def person(self, y, first, cond=None, address=True, date_label="Data urodzenia", date_kind=DATE,
               postcode_kind=POSTCODE):
        """Surname, first name and date of birth from box `first` on; with the address,
        the nine address boxes after them in three rows."""
        y = self.row(y, [(0.4, first, "Nazwisko", "text", cond), (0.35, first + 1, "Pierwsze imię", "text", cond),
                         (0.25, first + 2, date_label, date_kind, cond)])
        if not address:
            return y
        y = self.row(y, [(0.34, first + 3, "Województwo", "text", cond), (0.33, first + 4, "Powiat", "text", cond),
                         (0.33, first + 5, "Gmina", "text", cond)])
        y = self.row(y, [(0.6, first + 6, "Ulica", "text", cond), (0.2, first + 7, "Nr domu", "text", cond),
                         (0.2, first + 8, "Nr lokalu", "text", cond)])
        return self.row(y, [(0.5, first + 9, "Miejscowość", "text", cond),
                            (0.2, first + 10, "Kod pocztowy", postcode_kind, cond),
                            (0.3, first + 11, "Poczta", "text", cond)])

    def address(self, y, first):
        """The ten boxes of an address with its country, from box `first` on."""
        y = self.row(y, [(0.25, first, "Kraj", "text"), (0.25, first + 1, "Województwo", "text"),
                         (0.25, first + 2, "Powiat", "text"), (0.25, first + 3, "Gmina", "text")])
        y = self.row(y, [(0.6, first + 4, "Ulica", "text"), (0.2, first + 5, "Nr domu", "text"),
                         (0.2, first + 6, "Nr lokalu", "text")])
        return self.row(y, [(0.5, first + 7, "Miejscowość", "text"), (0.2, first + 8, "Kod pocztowy", POSTCODE),
                            (0.3, first + 9, "Poczta", "text")])

    def say(self, y, n):
        """The amount of box n in words, under its row, when it is above zero. The value
        carries the thousands separator, which the words do not read: the blanks go first."""
        number, var = "KWOTA%d" % n, "SLOWNIE%d" % n
        self.emit("SET %s=STR [%d]-' '-' '-' '" % (number, n))
        self.emit("SET %s=STR %s" % (var, number))
        self.emit("EVAL SAY %s" % var)
        self.emit("R=%s,%s,%s,7|1|" % (fmt(L), fmt(y), fmt(W)))
        self.emit("T=%s,%s|Słownie złotych:|Arial,5" % (fmt(L + 0.8), fmt(y + 0.5)))
        self.emit("IF {EVAL %s > 0} T=%s,%s,%sX|STR %s|Arial,8,I" % (number, fmt(L + 20), fmt(y + 2), fmt(W - 22), var))
        return y + 7

    def signature_frames(self, x, y, w, labels, h=14.0):
        """Empty frames side by side across w for signatures, each with its label."""
        w /= len(labels)
        for label in labels:
            self.emit("R=%s,%s,%s,%s|1|" % (fmt(x), fmt(y), fmt(w), fmt(h)))
            self.caption(x, y, 0, label)
            x += w

    def signatures(self, y, n, share, signers, line_h=None):
        """The date of filling in (box n, share of the width) and the signers' frames
        beside it; line_h as for box."""
        y = self.row(y, [(share, n, "Data wypełnienia (dzień, miesiąc, rok)", DATE)], h=14, line_h=line_h)
        self.signature_frames(L + W * share, y - 14, W * (1 - share), signers)
        return y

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

    def header_frame(self):
        """The grey frame of the header with the symbol in large type."""
        self.emit("B=%s,10,%s,16|0|SHADE 235" % (fmt(L), fmt(W)))
        self.emit("R=%s,10,%s,16|2|" % (fmt(L), fmt(W)))
        self.emit("T=%s,11.5|%s|Arial,20,B" % (fmt(L + 3), self.symbol))

    def header(self, title_lines, basis, symbol_width=42):
        """The symbol in large type, the title beside it, the legal basis under it."""
        self.header_frame()
        y = 11.5
        for line in title_lines:
            self.emit("T=%s,%s|%s|Arial,8,B" % (fmt(L + symbol_width), fmt(y), line))
            y += 3.6
        self.emit("T=%s,%s,%sX|%s|Arial,6" % (fmt(L + symbol_width), fmt(max(y, 21.5)), fmt(W - symbol_width - 2), basis))

    def write(self, path):
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write("\r\n".join(self.out) + "\r\n")
