/*
 * Builds the employee edit form on top of TfrmNewItem and defines its required fields. The
 * constructor adds five line edits for the main fields through addLineEdit, then a passport group
 * box. In that box, line edits and a date edit are tied to PSER, PNUM, PDATEV and PVYDAL by
 * creating LineEditBinding and DateEditBinding objects directly. check() passes five caption/field
 * pairs to CheckRequiredFields.
 */
#include "TfrmNewSotrud.h"

#include "common/Language.h"
#include "common/RequiredFields.h"
#include "platform/dataui/FieldBinding.h"
#include "shell/Session.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

TfrmNewSotrud::TfrmNewSotrud(Session &session, DataSet &dataSet, bool isNew, QWidget *parent)
    : TfrmNewItem(dataSet, isNew, parent)
{
    setObjectName(QStringLiteral("frmNewSotrud"));
    setItemTitle(GetText(QStringLiteral("MLMSG_TERM_employee"), QStringLiteral("Сотрудник")));
    // Whether Enter moves focus to the next field follows the application option IF_GotoEnter.
    setEnterMovesFocus(session.TMyApplicationOptions.IF_GotoEnter);
    addLineEdit(QStringLiteral("Таб. №"), QStringLiteral("TABNOM"));
    addLineEdit(QStringLiteral("Фамилия"), QStringLiteral("FAM"));
    addLineEdit(QStringLiteral("Имя"), QStringLiteral("IMJ"));
    addLineEdit(QStringLiteral("Отчество"), QStringLiteral("OTC"));
    addLineEdit(QStringLiteral("Должность"), QStringLiteral("DOLGNOST"));

    auto *passport = new QGroupBox(QStringLiteral("Паспорт"), mainPanel());
    passport->setObjectName(QStringLiteral("gbPassport"));
    auto *form = new QFormLayout(passport);
    // Each passport line edit is named "ed" plus its field, e.g. "edPSER", and bound to that field
    // of the same data set as the main fields.
    const auto edit = [&](const QString &caption, const char *field) {
        auto *line = new QLineEdit(passport);
        line->setObjectName(QStringLiteral("ed") + QLatin1String(field));
        new LineEditBinding(&dataSet, QLatin1String(field), line);
        form->addRow(caption, line);
    };
    edit(QStringLiteral("серия"), "PSER");
    edit(QStringLiteral(" номер"), "PNUM");
    // The issue date needs a date editor, so it is built by hand with DateEditBinding instead of
    // through the line-edit lambda.
    auto *date = new QDateEdit(passport);
    date->setObjectName(QStringLiteral("edPDATEV"));
    new DateEditBinding(&dataSet, QStringLiteral("PDATEV"), date);
    form->addRow(QStringLiteral("дата выдачи"), date);
    edit(QStringLiteral("кто выдал"), "PVYDAL");
    // The whole passport box goes into the form as one full-width row.
    formLayout()->addRow(passport);
}

bool TfrmNewSotrud::check()
{
    // Only the five main fields are required; none of the passport fields is checked here.
    return CheckRequiredFields(dataSet(),
                               {{QStringLiteral("Табельный номер"), QStringLiteral("TABNOM")},
                                {QStringLiteral("Фамилия"), QStringLiteral("FAM")},
                                {QStringLiteral("Имя"), QStringLiteral("IMJ")},
                                {QStringLiteral("Отчество"), QStringLiteral("OTC")},
                                {QStringLiteral("Должность"), QStringLiteral("DOLGNOST")}},
                               this);
}
