"""Drawing blocks for the attachments' print scripts, on top of the page blocks of
a4form: rows of a wrapped description with amount boxes beside it, table heads, choice
squares, and values printed only on a condition (the spouse's values only while the
spouse is named). Masked boxes print only when they hold more than their mask's own
characters, so an empty box stays empty on paper."""
import math

from a4form import BOX_H, L, W, Script, fmt

PT = 0.3528  # millimetres a point


def text_height(text, width, size):
    """About how high a text of this font size wraps within the width."""
    per_line = max(1, int(width / (size * PT * 0.52)))
    lines = max(1, math.ceil(len(text) * 1.08 / per_line))
    return lines * size * PT * 1.25


def spouse_named(surname_box):
    """The condition of a spouse's value: the spouse's surname is filled."""
    return "[%d]<>''" % surname_box


class TableScript(Script):
    def attachment_header(self, titles, attached_to, articles):
        """The header of an attachment: its title, what it is attached to, and the
        articles of the income tax act it rests on."""
        self.header(titles + ["Załącznik do " + attached_to],
                    "Podstawa prawna: %s ustawy z dnia 26 lipca 1991 r. o podatku dochodowym od osób fizycznych"
                    % articles, symbol_width=36)

    def value(self, n, x, y, w, kind="amount", cond=None, h=BOX_H):
        """The value of box n in its frame: amounts right-aligned (blank when zero),
        choices as a centred "X", text from the left, clipped to the frame. A masked
        box, kind ("masked", its mask), prints only when one of the positions the mask
        leaves to digits is filled, so an empty box shows none of the mask's own
        characters; an item has one condition, so the box's own condition decides
        whether those positions are taken at all."""
        prefix = "IF {%s} " % cond if cond else ""
        if isinstance(kind, tuple):
            var = "WART%d" % n
            if cond:
                self.emit("SET %s=STR ''" % var)
            places = [i + 1 for i, ch in enumerate(kind[1]) if ch in "09#"]
            self.emit("%sSET %s=STR %s" % (prefix, var, "+".join("%d.TEXT[%d]" % (n, i) for i in places)))
            prefix = "IF {%s<>''} " % var
        if kind == "amount":
            self.emit("%sP%d=%s,%s,RE||Arial,9" % (prefix, n, fmt(x + w - 1.5), fmt(y + h - 5.2)))
        elif kind == "choice":
            self.emit("%sP%d=%s,%s,C||Arial,8,B" % (prefix, n, fmt(x), fmt(y)))
        else:
            self.emit("%sP%d=%s,%s,%sX||Arial,9" % (prefix, n, fmt(x + 1.5), fmt(y + h - 5.2), fmt(w - 3)))

    def framed(self, x, y, w, n, label="", kind="amount", cond=None, h=BOX_H):
        """A box: its frame, "poz. n" with the label in its corner, the value inside."""
        self.emit("; poz. %d" % n)
        self.emit("R=%s,%s,%s,%s|1|" % (fmt(x), fmt(y), fmt(w), fmt(h)))
        self.caption(x, y, n, label)
        self.value(n, x, y, w, kind, cond, h)

    def cells(self, y, cells, h=BOX_H):
        """A row of boxes across the form: (width share, number, label, kind, condition)."""
        x = L
        for share, n, label, kind, cond in cells:
            self.framed(x, y, W * share, n, label, kind, cond, h)
            x += W * share
        return y + h

    def wrapped(self, x, y, w, text, size=6, bold=False):
        self.emit("T=%s,%s,%s|%s|Arial,%d%s" % (fmt(x), fmt(y), fmt(w), text, size, ",B" if bold else ""))

    def wide_band(self, y, title, size=7):
        """A grey band whose title may take several lines."""
        h = max(6.0, text_height(title, W - 3, size) + 2)
        self.emit("B=%s,%s,%s,%s|0|SHADE 215" % (fmt(L), fmt(y), fmt(W), fmt(h)))
        self.emit("R=%s,%s,%s,%s|1|" % (fmt(L), fmt(y), fmt(W), fmt(h)))
        self.wrapped(L + 1.5, y + 1.2, W - 3, title, size, True)
        return y + h

    def heads(self, y, shares, heads, h=6.0, x=L):
        """Column heads on a light grey from x on: one text a column, None leaves a
        column blank."""
        for share, head in zip(shares, heads):
            w = W * share
            self.emit("B=%s,%s,%s,%s|1|SHADE 235" % (fmt(x), fmt(y), fmt(w), fmt(h)))
            if head:
                self.wrapped(x + 1, y + 1, w - 2, head, 6, True)
            x += w
        return y + h

    def described(self, y, text, shares, boxes, kind="amount", bold=False, min_h=BOX_H):
        """A table row: the description wrapped in the first column, then one box a
        column; a box is a number, (number, condition), or None for a shaded cell."""
        h = max(min_h, text_height(text, W * shares[0] - 2, 6) + 2)
        self.emit("R=%s,%s,%s,%s|1|" % (fmt(L), fmt(y), fmt(W * shares[0]), fmt(h)))
        self.wrapped(L + 1, y + 1, W * shares[0] - 2, text, 6, bold)
        x = L + W * shares[0]
        for share, box in zip(shares[1:], boxes):
            w = W * share
            if box is None:
                self.emit("B=%s,%s,%s,%s|1|SHADE 200" % (fmt(x), fmt(y), fmt(w), fmt(h)))
            else:
                n, cond = box if isinstance(box, tuple) else (box, None)
                self.framed(x, y, w, n, "", kind, cond, h)
            x += w
        return y + h

    def choice(self, x, y, n, label, cond=None):
        """A square with "X" inside when chosen, its number and label beside it."""
        self.emit("R=%s,%s,3.5,3.5|1|" % (fmt(x), fmt(y)))
        self.value(n, x + 1.75, y - 0.2, 0, "choice", cond)
        self.emit("T=%s,%s|%d. %s|Arial,7" % (fmt(x + 4.5), fmt(y + 0.2), n, label))

    def choices(self, y, text, options, step=None, vertical=False):
        """A framed line: the question, then the squares (number, label) side by side,
        or one under another."""
        step = step or (W - 6) / len(options)
        text_h = text_height(text, W - 2, 6)
        h = text_h + 7 + (5 * (len(options) - 1) if vertical else 0)
        self.emit("R=%s,%s,%s,%s|1|" % (fmt(L), fmt(y), fmt(W), fmt(h)))
        self.wrapped(L + 1, y + 0.8, W - 2, text, 6)
        x, oy = L + 3, y + text_h + 2
        for n, label in options:
            self.choice(x, oy, n, label)
            if vertical:
                oy += 5
            else:
                x += step
        return y + h

    def person(self, y, first, cond=None, address=True, date_label="Data urodzenia"):
        """Surname, first name and date of birth from box `first` on; with the address,
        the nine address boxes after them in three rows."""
        y = self.cells(y, [(0.4, first, "Nazwisko", "text", cond), (0.35, first + 1, "Pierwsze imię", "text", cond),
                           (0.25, first + 2, date_label, DATE, cond)])
        if not address:
            return y
        y = self.cells(y, [(0.34, first + 3, "Województwo", "text", cond), (0.33, first + 4, "Powiat", "text", cond),
                           (0.33, first + 5, "Gmina", "text", cond)])
        y = self.cells(y, [(0.6, first + 6, "Ulica", "text", cond), (0.2, first + 7, "Nr domu", "text", cond),
                           (0.2, first + 8, "Nr lokalu", "text", cond)])
        return self.cells(y, [(0.5, first + 9, "Miejscowość", "text", cond),
                              (0.2, first + 10, "Kod pocztowy", ("masked", "##-###"), cond),
                              (0.3, first + 11, "Poczta", "text", cond)])


NIP = ("masked", "999-999-99-99")
DATE = ("masked", "##.##.####")
