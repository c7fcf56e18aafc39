/*
 * Builds the picker's button row. Both buttons are children of the dialog, while the returned
 * layout has no parent until the caller installs it.
 */
#include "ChooseButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout *NewChooseButtons(QDialog *dialog, QWidget *leading)
{
    auto *ok = new QPushButton(QStringLiteral("Выбрать"), dialog);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    if (leading)
        buttons->addWidget(leading);
    // The stretch sits after the optional leading widget and pushes both buttons to the right
    // edge.
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}
