#pragma once

class QAbstractButton;
class QDialog;
class QHBoxLayout;

namespace qrl {

// The "&OK" (default) and "&Cancel" buttons of a dialog, right-aligned in a row, wired to accept
// and reject; object names "okButton" and "cancelButton". The caller adds the row to its layout.
QHBoxLayout* okCancelRow(QDialog* dialog);

// Names a button whose label runs over lines for a screen reader as one line, without the
// mnemonic's mark ("&Save\nchanges" is "Save changes"); a screen reader would read the line break.
void setOneLineAccessibleName(QAbstractButton* button);

} // namespace qrl
