#pragma once
// "Ustawienia drukarki" (F10 of the print manager): the printer and the settings that
// go with every job to it: tray, printing on both sides, resolution. Paper size,
// orientation and positions stay the script's. Asked through the dialog seam as
// "printersetup": items are the printers; a reply's index chooses one (-1 keeps it)
// and its lines "name=value" set the IPP options.

class QWidget;

namespace quarn {

class TSystemPrinterTarget;

// True when the user confirmed the settings.
bool setUpPrinter(TSystemPrinterTarget& printer, QWidget* parent = nullptr);

} // namespace quarn
