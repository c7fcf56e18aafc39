/*
 * Builds a search form in which each condition is a check box paired with its input, and turns the
 * ticked rows into a DocumentSearch. The constructor creates the inputs, adds the rows in a fixed
 * order, and keeps each row's check box in a named member. Toggling a box runs enableInputs, which
 * enables only the inputs of ticked rows. reset() refills the kinds and clears the inputs but
 * keeps the ticks. conditions() reads only the ticked rows.
 */
#include "TFramePoiskParams.h"

#include "common/ListFill.h"
#include "common/NumberFormat.h"
#include "shell/Session.h"
#include "shell/TDM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>

TFramePoiskParams::TFramePoiskParams(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("FramePoiskParams"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("cbKindDoc"));
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("dtpDate"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(RegionalForm::ShortDateFormat);
    const auto edit = [this](const char *name) {
        auto *line = new QLineEdit(this);
        line->setObjectName(QLatin1String(name));
        return line;
    };
    m_number = edit("edNumber");
    m_sum = edit("edSumma");
    m_comment = edit("edComment");
    m_comment->setMaxLength(200);
    m_cagent = edit("edCagent");
    m_phone = edit("edPhone");
    m_wholeComment = new QCheckBox(QStringLiteral("Полное совпадение"), this);
    m_wholeComment->setObjectName(QStringLiteral("chbFullMatch"));

    addRow("chbKindDoc", QStringLiteral("Вид документа"), m_kind);
    addRow("chbDate", QStringLiteral("Дата"), m_date);
    addRow("chbNumber", QStringLiteral("Номер"), m_number);
    addRow("chbSumma", QStringLiteral("Сумма"), m_sum);
    addRow("chbComment", QStringLiteral("Комментарий"), m_comment);
    addRow("chbCagent", QStringLiteral("Контрагент"), m_cagent);
    addRow("chbPhone", QStringLiteral("Тел. контраг-та"), m_phone);
    // These indexes follow the order of the addRow calls above (kind 0 to phone 6), so a new row
    // must be added in step with them.
    m_kindOn = m_rows.at(0).first;
    m_dateOn = m_rows.at(1).first;
    m_numberOn = m_rows.at(2).first;
    m_sumOn = m_rows.at(3).first;
    m_commentOn = m_rows.at(4).first;
    m_cagentOn = m_rows.at(5).first;
    m_phoneOn = m_rows.at(6).first;
    for (int row = 0; row < m_rows.size(); ++row) {
        layout->addWidget(m_rows.at(row).first, row, 0);
        layout->addWidget(m_rows.at(row).second, row, 1);
    }
    // The full-match box sits in the comment row's third column because it only refines the
    // comment condition.
    layout->addWidget(m_wholeComment, 4, 2);
    layout->setColumnStretch(1, 1);
    enableInputs();
}

void TFramePoiskParams::addRow(const char *checkName, const QString &caption, QWidget *input)
{
    auto *check = new QCheckBox(caption, this);
    check->setObjectName(QLatin1String(checkName));
    connect(check, &QCheckBox::toggled, this, &TFramePoiskParams::enableInputs);
    m_rows << qMakePair(check, input);
}

void TFramePoiskParams::enableInputs()
{
    // Every toggle walks all rows, so an input is enabled exactly while its own box is ticked.
    for (const auto &[check, input] : std::as_const(m_rows))
        input->setEnabled(check->isChecked());
    // value(4) returns a null pair if the comment row is missing, so the test also holds while the
    // rows are still being added.
    if (m_wholeComment)
        m_wholeComment->setEnabled(m_rows.value(4).first && m_rows.value(4).first->isChecked());
}

void TFramePoiskParams::reset()
{
    FillComboBox(m_kind, m_session.DM().cdsKindDocLU, QStringLiteral("NAME"), true, m_session.TMyApplicationOptions.IF_ShowId);
    for (QLineEdit *line : {m_number, m_sum, m_comment, m_cagent, m_phone})
        line->clear();
    m_date->setDate(QDate::currentDate());
    enableInputs();
}

DocumentSearch TFramePoiskParams::conditions() const
{
    DocumentSearch search;
    // An empty kinds list leaves index -1, and then no kind condition is set even if the box is
    // ticked.
    if (m_kindOn->isChecked() && m_kind->currentIndex() >= 0)
        search.kind = m_kind->currentData().toInt();
    if (m_dateOn->isChecked())
        search.date = m_date->date();
    if (m_numberOn->isChecked())
        search.number = m_number->text();
    if (m_sumOn->isChecked())
        search.sum = m_sum->text();
    if (m_commentOn->isChecked()) {
        search.comment = m_comment->text();
        // The full-match flag goes into the search only together with the comment text.
        search.wholeComment = m_wholeComment->isChecked();
    }
    if (m_cagentOn->isChecked())
        search.cagentName = m_cagent->text();
    if (m_phoneOn->isChecked())
        search.cagentPhone = m_phone->text();
    return search;
}
