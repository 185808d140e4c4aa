/*
 * Builds a dialog's OK/Cancel row and gives a button with a label over several lines a one-line
 * accessible name; neither keeps any state of its own.
 */
#include "DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace qrl {

QHBoxLayout* okCancelRow(QDialog* dialog)
{
    auto* ok = new QPushButton(QStringLiteral("&OK"), dialog);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // Clicks end the dialog through accept and reject, so exec answers Accepted or Rejected.
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    return buttons;
}

void setOneLineAccessibleName(QAbstractButton* button)
{
    // simplified turns the line break into one space and trims both ends.
    button->setAccessibleName(button->text().remove(QLatin1Char('&')).simplified());
}

} // namespace qrl
