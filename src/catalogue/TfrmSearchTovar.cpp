/*
 * Builds the goods search dialog and runs it. Each search column gets a row of a tick, a value
 * box, an exact-match box and a case box; search() copies those rows into a GoodsSearch, and
 * find() prepares the found dataset's query from it, opens it and lets the user pick one row in
 * TfrmSelOneTovar. Only a picked row writes its ID and GR_ID into TovarID and GroupID and accepts.
 * A database error, an empty result or a cancelled choice leaves both fields as they were and
 * keeps the dialog open.
 */
#include "TfrmSearchTovar.h"

#include "TfrmSelOneTovar.h"
#include "common/Language.h"
#include "platform/data/DatabaseError.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Session.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSearchTovar::TfrmSearchTovar(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmSearchTovar"));
    setWindowTitle(QStringLiteral("Поиск товара"));
    m_found.setObjectName(QStringLiteral("cdsFound"));
    auto *grid = new QGridLayout;
    // Read by column index, so the entries must follow GoodsSearch's column numbering and cover
    // ColumnCount of them; width becomes the value box's maximum length.
    const struct { const char *name; const char *caption; int width; } rows[] = {
        {"Artikul", "Артикул", 40}, {"Ean13", "Штрих-код", 40}, {"Name", "Наименование", 200}};
    for (int i = 0; i < GoodsSearch::ColumnCount; ++i) {
        const QString name = QLatin1String(rows[i].name);
        Row &row = m_rows[i];
        row.use = new QCheckBox(QString::fromUtf8(rows[i].caption), this);
        row.use->setObjectName(QStringLiteral("chb") + name);
        row.value = new QLineEdit(this);
        row.value->setObjectName(QStringLiteral("ed") + name);
        row.value->setMaxLength(rows[i].width);
        row.exact = new QCheckBox(QStringLiteral("Точное совпадение"), this);
        row.exact->setObjectName(QStringLiteral("chb") + name + QStringLiteral("Exact"));
        row.caseSensitive = new QCheckBox(QStringLiteral("С учетом регистра"), this);
        row.caseSensitive->setObjectName(QStringLiteral("chb") + name + QStringLiteral("Case"));
        grid->addWidget(row.use, i, 0);
        grid->addWidget(row.value, i, 1);
        grid->addWidget(row.exact, i, 2);
        grid->addWidget(row.caseSensitive, i, 3);
        // Captures the Row by value, a copy of the four widget pointers, so the lambda stays valid
        // after the loop variable goes away.
        auto enable = [row](bool on) {
            row.value->setEnabled(on);
            row.exact->setEnabled(on);
            row.caseSensitive->setEnabled(on);
        };
        connect(row.use, &QCheckBox::toggled, this, enable);
        // Only the name row starts ticked. enable is also called directly because
        // setChecked(false) on an unticked box emits no toggled, so the other rows would otherwise
        // stay enabled.
        row.use->setChecked(i == GoodsSearch::Name);
        enable(row.use->isChecked());
    }
    auto *findButton = new QPushButton(QStringLiteral("Найти"), this);
    findButton->setObjectName(QStringLiteral("btnFind"));
    findButton->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(findButton);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    connect(findButton, &QPushButton::clicked, this, &TfrmSearchTovar::find);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    TranslateForm(this);
}

GoodsSearch TfrmSearchTovar::search() const
{
    GoodsSearch search;
    // Every criterion gets its text and options even when unticked; only the enabled flag decides
    // whether the column takes part.
    for (int i = 0; i < GoodsSearch::ColumnCount; ++i) {
        GoodsSearch::Criterion &c = search.criterion(GoodsSearch::Column(i));
        c.enabled = m_rows[i].use->isChecked();
        c.value = m_rows[i].value->text();
        c.exact = m_rows[i].exact->isChecked();
        c.caseSensitive = m_rows[i].caseSensitive->isChecked();
    }
    return search;
}

void TfrmSearchTovar::find()
{
    try {
        // Closed before re-preparing so a repeated search replaces the previous result; the
        // database is attached again on each run.
        m_found.close();
        m_found.query().setDatabase(m_session.database());
        search().prepare(m_found.query());
        m_found.open();
    } catch (const DatabaseError &error) {
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
        return;
    }
    if (m_found.isEmpty()) {
        MessageBoxApp(GetText(QStringLiteral("TXTM_search_nothing_found"), QStringLiteral("Поиск прошел неудачно. Ничего не найдено.")),
                      QMessageBox::Ok, QMessageBox::Information, QMessageBox::NoButton, this);
        return;
    }
    // Makes row 0 current so the chooser, which preselects the dataset's current row, starts on
    // the first hit.
    m_found.first();
    TfrmSelOneTovar chooser(&m_found, this);
    chooser.setWindowTitle(GetText(QStringLiteral("TXTM_search_found_count"), QStringLiteral("Найдено наименований: "))
                           + QString::number(m_found.rowCount()));
    // Cancel, or OK with no row selected, returns without touching TovarID and GroupID.
    if (chooser.exec() != QDialog::Accepted || m_found.currentRow() < 0)
        return;
    TovarID = m_found.field(QStringLiteral("ID"))->asInteger();
    GroupID = m_found.field(QStringLiteral("GR_ID"))->asInteger();
    accept();
}
