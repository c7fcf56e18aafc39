/*
 * Builds the form of an object goods are issued to, on the generic item dialog. A button group of
 * four radio buttons with IDs 1 to 4 stands for KINDOB_ID. The address, post and
 * registration-number rows are filed in m_kindRows under the kinds they belong to, and showKind
 * hides all but those of the chosen kind. A click writes the kind into the record while it is
 * being edited, and each state change of the data set reads the kind back to set the radio and the
 * rows.
 */
#include "TfrmNewObekt.h"

#include "common/Language.h"
#include "common/RequiredFields.h"
#include "shell/Session.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmNewObekt::TfrmNewObekt(Session &session, DataSet &dataSet, bool isNew, QWidget *parent)
    : TfrmNewItem(dataSet, isNew, parent)
{
    setObjectName(QStringLiteral("frmNewObekt"));
    setItemTitle(GetText(QStringLiteral("MLMSG_TERM_facility"), QStringLiteral("Объект")));
    setEnterMovesFocus(session.TMyApplicationOptions.IF_GotoEnter);
    addLineEdit(QStringLiteral("Код"), QStringLiteral("ID"));
    addLineEdit(QStringLiteral("Наименование (ФИО)"), QStringLiteral("NAME"));

    auto *kinds = new QGroupBox(QStringLiteral("Тип объекта"), mainPanel());
    kinds->setObjectName(QStringLiteral("rgKINDOB_ID"));
    auto *kindLayout = new QVBoxLayout(kinds);
    // Button IDs equal the KINDOB_ID values 1 to 4, so idClicked hands over the very value to
    // store.
    auto *group = new QButtonGroup(this);
    const char *const names[] = {"Организация", "Сотрудник", "Здание, сооружение", "Транспорт"};
    for (int kind = 1; kind <= 4; ++kind) {
        auto *radio = new QRadioButton(QString::fromUtf8(names[kind - 1]), kinds);
        radio->setObjectName(QStringLiteral("rbKind%1").arg(kind));
        group->addButton(radio, kind);
        kindLayout->addWidget(radio);
    }
    formLayout()->addRow(kinds);

    // Adds an edit and files it under each listed kind; one edit may belong to several kinds, as
    // the address does for kinds 1 and 3.
    const auto kindRow = [this](const QString &caption, const QString &field, std::initializer_list<int> shownFor) {
        QLineEdit *edit = addLineEdit(caption, field);
        for (int kind : shownFor)
            m_kindRows[kind] << edit;
    };
    kindRow(QStringLiteral("Адрес"), QStringLiteral("ADRES"), {1, 3});
    kindRow(QStringLiteral("Должность"), QStringLiteral("DOLGNOST"), {2});
    kindRow(QStringLiteral("Гос.номер"), QStringLiteral("GOSNOM"), {4});
    addLookupCombo(QStringLiteral("Центр затрат"), QStringLiteral("CENTRZAT_ID"), &session.DM().cdsCentrzatLU, QStringLiteral("ID"),
                   QStringLiteral("NAME"));
    addLineEdit(QStringLiteral("Мат.-отв. лицо"), QStringLiteral("MOL_FIO"));
    addLineEdit(QStringLiteral("Комментарий"), QStringLiteral("COMMENT"));

    // The kind is kept in the record; the fields of the other kinds only hide.
    connect(group, &QButtonGroup::idClicked, this, [this](int kind) {
        // Outside editing a click only changes what is shown; the record keeps its kind.
        if (this->dataSet().isEditing())
            this->dataSet().setValue(QStringLiteral("KINDOB_ID"), kind);
        showKind(kind);
    });
    connect(&dataSet, &DataSet::stateChanged, this, [this, group]() {
        // Nothing to read on an inactive set, or on an empty one that is not being edited.
        if (!this->dataSet().isActive() || this->dataSet().isEmpty() && !this->dataSet().isEditing())
            return;
        const int kind = this->dataSet().field(QStringLiteral("KINDOB_ID"))->asInteger();
        // A kind outside 1 to 4 has no button, so no radio gets set; showKind then hides every
        // kind row.
        if (QAbstractButton *button = group->button(kind))
            button->setChecked(true);
        showKind(kind);
    });
    // Starts with the organisation's rows until the record's kind is read.
    showKind(1);
}

// Gathers every kind row, then shows a row only if the chosen kind lists it; e.g. kind 3 shows the
// address and hides the post and the registration number. Rows outside m_kindRows are left alone,
// and index 0 of m_kindRows stays empty.
void TfrmNewObekt::showKind(int kind)
{
    QList<QWidget *> all;
    for (int k = 1; k <= 4; ++k)
        all += m_kindRows[k];
    for (QWidget *row : std::as_const(all)) {
        const bool shown = kind >= 1 && kind <= 4 && m_kindRows[kind].contains(row);
        formLayout()->setRowVisible(row, shown);
    }
}

// The cost centre is required along with the code and the name.
bool TfrmNewObekt::check()
{
    return CheckRequiredFields(dataSet(),
                               {{QStringLiteral("Код"), QStringLiteral("ID")},
                                {QStringLiteral("Наименование"), QStringLiteral("NAME")},
                                {QStringLiteral("Центр затрат"), QStringLiteral("CENTRZAT_ID")}},
                               this);
}
