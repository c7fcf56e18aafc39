/*
 * Holds one rights row in edit from construction until done. Derived dialogs put captioned
 * controls in form() and other widgets in addBelow; done posts the row on Ok and cancels it on any
 * other result.
 */
#include "RightsRowDialog.h"

#include "common/TFrameOkCancel.h"
#include "platform/data/DataSet.h"

#include <QFormLayout>
#include <QVBoxLayout>

RightsRowDialog::RightsRowDialog(DataSet &row, QWidget *parent)
    : QDialog(parent)
    , m_row(row)
{
    m_row.edit();
    m_form = new QFormLayout;
    auto *buttons = new TFrameOkCancel(this);
    connect(buttons, &TFrameOkCancel::okClicked, this, &QDialog::accept);
    connect(buttons, &TFrameOkCancel::cancelClicked, this, &QDialog::reject);
    m_layout = new QVBoxLayout(this);
    m_layout->addLayout(m_form);
    m_layout->addWidget(buttons);
}

void RightsRowDialog::addBelow(QWidget *widget)
{
    // The buttons are the layout's last item, so count()-1 puts the widget just above them.
    m_layout->insertWidget(m_layout->count() - 1, widget);
}

void RightsRowDialog::done(int result)
{
    if (m_row.isEditing()) {
        if (result == QDialog::Accepted)
            m_row.post();
        else
            m_row.cancel();
    }
    QDialog::done(result);
}
