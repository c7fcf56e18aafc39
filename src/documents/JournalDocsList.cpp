#include "JournalDocsList.h"

#include "DocumentKinds.h"
#include "DocumentStatements.h"

#include "common/NumberFormat.h"
#include "common/TDMMT.h"
#include "shell/Session.h"
#include "shell/TDM.h"

namespace {

void lookup(DataSet &ds, const char *name, FieldType type, int size, DataSet &source, const char *key, const char *result,
            bool visible = true)
{
    Field *f = ds.addLookupField(QLatin1String(name), type, size, &source, QLatin1String(key), QStringLiteral("ID"),
                                 QLatin1String(result));
    f->setVisible(visible);
}

// The sum, or 0 when it is empty (the printed list adds them up).
QVariant sumOrZero(const QVariant &value)
{
    return value.isNull() ? QVariant::fromValue(Decimal::fromUnits(0, 2)) : value;
}

} // namespace

JournalDocsList::JournalDocsList(Session &session)
    : m_session(session)
{
    m_docs.setObjectName(QStringLiteral("cdsDocs"));
    m_docs.setUpdateTable(QStringLiteral("DOCS"));
    m_users.query().setSql(DocumentStatements::users());
    m_docs.query().lines() = JournalQuery::BaseLines();
    defineFields();
    m_docs.onCalcFields = [this](DataSet &docs) { calculate(docs); };
}

void JournalDocsList::defineFields()
{
    TDM &dm = m_session.DM();
    Field *kind = m_docs.addCalculatedField(QStringLiteral("KINDDOC_NAME"), FieldType::String, 100);
    kind->setDisplayLabel(QStringLiteral("Документ"));
    lookup(m_docs, "OPER", FieldType::SmallInt, 0, dm.cdsKindDocLU, "KINDDOC_ID", "OPER", false);
    lookup(m_docs, "SKLAD_NAME", FieldType::String, 100, dm.cdsSkladLU, "SKLAD_ID", "NAME");
    lookup(m_docs, "SKLADKOR_NAME", FieldType::String, 100, dm.cdsSkladLU, "SKLADKOR_ID", "NAME");
    lookup(m_docs, "POSTAV_NAME", FieldType::String, 100, dm.cdsCagentLU, "POSTAV_ID", "NAME");
    lookup(m_docs, "SOTRUD_FIO", FieldType::String, 100, dm.cdsSotrudLU, "SOTRUD_ID", "FIO");
    for (const char *column : {"DOLGNOST", "PSER", "PNUM", "PVYDAL"})
        lookup(m_docs, (QByteArray("SOTRUD_") + column).constData(), FieldType::String, 100, dm.cdsSotrudLU, "SOTRUD_ID",
               column, false);
    lookup(m_docs, "SOTRUD_PDATEV", FieldType::Date, 0, dm.cdsSotrudLU, "SOTRUD_ID", "PDATEV", false);
    lookup(m_docs, "OBEKT_NAME", FieldType::String, 100, dm.cdsObektLU, "OBEKT_ID", "NAME");
    // The buyer, or the counterparty of a cash or settlement document.
    lookup(m_docs, "POKUP_NAME", FieldType::String, 100, dm.cdsCagentLU, "POKUP_ID", "NAME");
    lookup(m_docs, "POKUP_ADRES", FieldType::String, 200, dm.cdsCagentLU, "POKUP_ID", "ADRESFK", false);
    lookup(m_docs, "POKUP_INN", FieldType::String, 20, dm.cdsCagentLU, "POKUP_ID", "INN", false);
    lookup(m_docs, "POKUP_KPP", FieldType::String, 20, dm.cdsCagentLU, "POKUP_ID", "KPP", false);
    lookup(m_docs, "FIRMA_NAME", FieldType::String, 100, dm.cdsFirmLU, "FIRMA_ID", "NAME");
    lookup(m_docs, "CREATOR_LOGIN", FieldType::String, 16, m_users, "CREATOR_ID", "LOGIN");
    lookup(m_docs, "MODIFIER_LOGIN", FieldType::String, 16, m_users, "MODIFIER_ID", "LOGIN");
    for (const char *name : {"SUMMA_REALIZ_REP", "SUMMA_W_NDS_REP"}) {
        Field *f = m_docs.addCalculatedField(QLatin1String(name), FieldType::Decimal, 2);
        f->setVisible(false);
    }

    const QList<QPair<const char *, const char *>> labels{
        {"SKLAD_NAME", "Склад"}, {"SKLADKOR_NAME", "Склад-назначение"}, {"POSTAV_NAME", "Поставщик"},
        {"SOTRUD_FIO", "Сотрудник"}, {"OBEKT_NAME", "Объект"}, {"POKUP_NAME", "Покупатель"}, {"FIRMA_NAME", "Фирма"},
        {"CREATOR_LOGIN", "Создал"}, {"MODIFIER_LOGIN", "Редактировал"}};
    for (const auto &[name, label] : labels)
        m_docs.field(QLatin1String(name))->setDisplayLabel(QString::fromUtf8(label));
}

void JournalDocsList::setUpDisplay()
{
    const QList<QPair<const char *, const char *>> labels{
        {"DATEDOC", "Дата"}, {"NUMBERDOC", "№"}, {"SUMMA", "Сумма"}, {"SUMMA_REALIZB", "Сумма р. до/ск."},
        {"SKIDKAPR", "Скидка, %"}, {"SUMMA_SKIDKA", "Сумма скидки"}, {"SUMMA_REALIZ", "Сумма реализ."},
        {"SUMMA_NDS", "Сумма НДС"}, {"SUMMA_NDS2", "Сумма налога2"}, {"SUMMA_W_NDS", "Сумма реализ. с НДС"},
        {"DOPINF", "Доп.инф."}, {"COMMENT", "Комментарий"}, {"OSNOVANIE", "Основание"}, {"SOPRDOC", "Сопр. документ"},
        {"PLATDOC", "Платеж. документ"}, {"CHECK_PRINTED", "Чек распечатан"}, {"DOSTFAKT", "Факт дост."},
        {"DOSTDATE", "Дата дост."}};
    for (const auto &[name, label] : labels)
        if (Field *f = m_docs.findField(QLatin1String(name)))
            f->setDisplayLabel(QString::fromUtf8(label));
    for (const char *name : {"SUMMA", "SUMMA_REALIZB", "SUMMA_SKIDKA", "SUMMA_REALIZ", "SUMMA_NDS", "SUMMA_NDS2",
                             "SUMMA_W_NDS", "SUMMA_REALIZ_REP", "SUMMA_W_NDS_REP"})
        if (Field *f = m_docs.findField(QLatin1String(name)))
            SetMoneyHandlers(f, m_session.UchetOptions);
    if (Field *f = m_docs.findField(QStringLiteral("SKIDKAPR")))
        SetNumTextDisplay(f, 6);
    if (Field *f = m_docs.findField(QStringLiteral("CHECK_PRINTED")))
        f->displayHandler = [](const Field &, const QVariant &value) {
            if (value.isNull())
                return QString();
            return flagIsTrue(value) ? QStringLiteral("<Распечатан>") : QStringLiteral("<нет>");
        };
    if (Field *f = m_docs.findField(QStringLiteral("DOSTFAKT")))
        f->displayHandler = [](const Field &, const QVariant &value) {
            return flagIsTrue(value) ? QStringLiteral("Дост.") : QString();
        };
}

void JournalDocsList::calculate(DataSet &docs)
{
    docs.setValue(QStringLiteral("KINDDOC_NAME"), KindName(m_session, docs.value(QStringLiteral("KINDDOC_ID"))));
    docs.setValue(QStringLiteral("SUMMA_REALIZ_REP"), sumOrZero(docs.value(QStringLiteral("SUMMA_REALIZ"))));
    docs.setValue(QStringLiteral("SUMMA_W_NDS_REP"), sumOrZero(docs.value(QStringLiteral("SUMMA_W_NDS"))));
}

void JournalDocsList::setWorkState(int periodId, int skladId, const QVector<int> &kinds)
{
    m_periodId = periodId;
    m_skladId = skladId;
    m_kinds = kinds;
}

void JournalDocsList::setCurrentWorkState()
{
    setWorkState(m_session.TGL.RPeriodId, m_session.TGL.SkladId, m_session.rights().visibleKinds());
}

void JournalDocsList::open()
{
    close();
    Query &query = m_docs.query();
    query.lines() = JournalQuery::LinesForKinds(m_kinds);
    SetOrderBy(query, JournalQuery::OrderFields(m_order));
    query.setParam(QStringLiteral("PER_ID"), m_periodId);
    query.setParam(QStringLiteral("SKLAD_ID"), m_skladId);
    m_users.open();
    m_docs.open();
    setUpDisplay();
    // The filter names stored fields, which exist once the list was read.
    m_docs.setFilter(JournalQuery::TabFilter(m_tab, m_skladId));
    m_docs.setFiltered(true);
}

void JournalDocsList::close()
{
    m_docs.close();
    m_users.close();
}

void JournalDocsList::reload()
{
    const int id = currentId();
    const int row = m_docs.isActive() ? m_docs.currentRow() : -1;
    open();
    if (id >= 0 && selectId(id))
        return;
    if (row >= 0 && !m_docs.isEmpty())
        m_docs.moveTo(qMin(row, m_docs.rowCount() - 1));
}

void JournalDocsList::setTab(int tab)
{
    if (tab < 0 || tab >= JournalQuery::kTabCount)
        return;
    m_tab = tab;
    if (!m_docs.isActive())
        return;
    m_docs.setFilter(JournalQuery::TabFilter(m_tab, m_skladId));
    m_docs.setFiltered(true);
}

void JournalDocsList::setSortOrder(JournalQuery::SortOrder order)
{
    m_order = order;
    if (m_docs.isActive())
        reload();
}

int JournalDocsList::count() const
{
    return m_docs.isActive() ? m_docs.rowCount() : 0;
}

int JournalDocsList::currentId() const
{
    if (!m_docs.isActive() || m_docs.isEmpty())
        return -1;
    return m_docs.value(QStringLiteral("ID")).toInt();
}

bool JournalDocsList::selectId(int id)
{
    return m_docs.isActive() && m_docs.locate(QStringLiteral("ID"), id);
}
