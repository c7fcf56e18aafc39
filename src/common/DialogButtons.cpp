/*
 * Builds a right-aligned row of a default accept button and a cancel button, wired to the dialog's
 * accept() and reject().
 */
#include "DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout *AcceptCancelButtons(QDialog *dialog, const QString &acceptText)
{
    auto *accept = new QPushButton(acceptText, dialog);
    accept->setObjectName(QStringLiteral("btnOk"));
    accept->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(accept, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // The layout has no parent; the caller must add it to the dialog's layout, which then owns it,
    // while the buttons are already owned by the dialog.
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(accept);
    row->addWidget(cancel);
    return row;
}
