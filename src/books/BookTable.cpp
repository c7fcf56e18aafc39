/*
 * Builds and drives the rows of a flat book. The first constructor makes its own DataSet from the
 * definition's SQL, update table and columns. The second wraps rows defined elsewhere and copies
 * their SQL and update table back into the definition. defineFields turns each column into a
 * plain, lookup or calculated field and installs the calc and new-record handlers. Sort orders set
 * both the query's ORDER BY and the quick-search field. Every change entry point calls
 * requireRight first.
 */
#include "BookTable.h"

#include "common/Language.h"
#include "platform/data/DataRoutines.h"
#include "platform/data/StoredProc.h"
#include "shell/Session.h"

#include <QCollator>

namespace {

// An object's kind as the objects book shows it.
QString objectKindName(int kind)
{
    // Kinds 1 to 4 each have a name; any other number gives an empty string, so the calculated
    // column shows blank.
    switch (kind) {
    case 1:
        return QStringLiteral("Организация");
    case 2:
        return QStringLiteral("Сотрудник");
    case 3:
        return QStringLiteral("Здание, сооружение");
    case 4:
        return QStringLiteral("Транспорт");
    default:
        return QString();
    }
}

// A blank or whitespace-only value counts as no password, so "  " gives the "none" mark.
QString passwordMark(const QVariant &value)
{
    return value.toString().trimmed().isEmpty() ? QStringLiteral("<нет>") : QStringLiteral("<есть>");
}

} // namespace

BookTable::BookTable(Session &session, BookDefinition definition)
    : m_session(session)
    , m_definition(std::move(definition))
    , m_rows(m_ownRows)
{
    // SQL and update table are set before defineFields because the fields are added to this same
    // dataset.
    m_rows.setObjectName(QStringLiteral("cdsBook"));
    m_rows.query().setSql(m_definition.sql);
    m_rows.setUpdateTable(m_definition.updateTable);
    defineFields();
}

BookTable::BookTable(Session &session, BookDefinition definition, DataSet &rows)
    : m_session(session)
    , m_definition(std::move(definition))
    , m_rows(rows)
{
    // No fields and no new-record handler are installed here, so fillDefaults runs on these rows
    // only when a caller invokes it.
    m_definition.sql = rows.query().sql();
    m_definition.updateTable = rows.updateTable();
}

void BookTable::defineFields()
{
    for (const TMTCOLUMN &column : std::as_const(m_definition.columns)) {
        // Field types are compared case-insensitively. A column of any type other than integer,
        // string or date is skipped entirely.
        const QString type = column.FIELDTYPE.toLower();
        FieldType fieldType;
        if (type == QLatin1String("tintegerfield"))
            fieldType = FieldType::Integer;
        else if (type == QLatin1String("tstringfield"))
            fieldType = FieldType::String;
        else if (type == QLatin1String("tdatefield"))
            fieldType = FieldType::Date;
        else
            continue;
        // Only string fields carry a size; integer and date fields pass 0.
        const int size = fieldType == FieldType::String ? column.FIELDSIZE : 0;
        const QString kind = column.FIELDKIND.toLower();
        Field *field = nullptr;
        if (kind == QLatin1String("fklookup")) {
            DataSet *source = m_session.lookupDataSet(column.LOOKUPDATASET);
            if (!source)
                continue; // a list this program does not load: the column stays away
            field = m_rows.addLookupField(column.FIELDNAME, fieldType, size, source, column.KEYFIELDS,
                                          column.LOOKUPKEYFIELDS, column.LOOKUPRESULTFIELD);
        } else if (kind == QLatin1String("fkcalculated")) {
            field = m_rows.addCalculatedField(column.FIELDNAME, fieldType, size);
        } else {
            field = m_rows.addField(column.FIELDNAME, fieldType, size);
        }
        // Label, width and required flag apply to whichever kind of field was created.
        field->setDisplayLabel(column.NAME);
        field->setDisplayWidth(column.DISPLAYWIDTH);
        field->setRequired(column.REQUIRED);
    }
    // The kind name is computed only when both the name and the ID fields exist in the rows.
    if (m_rows.findField(QStringLiteral("KINDOB_NAME")) && m_rows.findField(QStringLiteral("KINDOB_ID"))) {
        m_rows.onCalcFields = [](DataSet &rows) {
            rows.setValue(QStringLiteral("KINDOB_NAME"), objectKindName(rows.field(QStringLiteral("KINDOB_ID"))->asInteger()));
        };
    }
    if (!m_definition.passwordField.isEmpty()) {
        // The column only says whether a password is set; the database keeps
        // the hash where no client reads it.
        Field *password = m_rows.addField(m_definition.passwordField, FieldType::String, 160);
        // The password field is never written back by this dataset's updates.
        password->setInUpdate(false);
        password->setDisplayLabel(QStringLiteral("Пароль"));
        password->displayHandler = [](const Field &, const QVariant &value) { return passwordMark(value); };
        m_rows.addCalculatedField(QStringLiteral("PASSWD_DISP"), FieldType::String, 8)->setDisplayLabel(QStringLiteral("Наличие пароля"));
        m_rows.onCalcFields = [name = m_definition.passwordField](DataSet &rows) {
            rows.setValue(QStringLiteral("PASSWD_DISP"), passwordMark(rows.value(name)));
        };
    }
    // Every append, from startNew or startCopy, gets a fresh ID and the book's defaults through
    // this handler.
    m_rows.onNewRecord = [this](DataSet &rows) { fillDefaults(rows, true); };
}

// With withId false the ID procedure is not called, so a caller that already has IDs keeps them.
void BookTable::fillDefaults(DataSet &rows, bool withId) const
{
    if (withId && !m_definition.idProcedure.isEmpty())
        rows.setValue(QStringLiteral("ID"), nextId(m_definition.idProcedure, QStringLiteral("ID"), m_session.database()));
    if (m_definition.number == 9)
        rows.setValue(QStringLiteral("SLUG"), QStringLiteral("F"));
    if (m_definition.number == 7)
        rows.setValue(QStringLiteral("KINDOB_ID"), 1);
    // Nine rights are granted with "T", five are refused with "F", and RM is set to 0.
    if (m_definition.number == 10) {
        // What a new user may do until the administrator says otherwise.
        for (const char *granted : {"CHOOSE_RPERIOD", "WORK_RPERIOD", "WORK_DB", "WORK_REPORTS", "RM_MAN", "RM_KAS", "APP_MANAG",
                                    "APP_PROD", "APP_KLAD"})
            rows.setValue(QLatin1String(granted), QStringLiteral("T"));
        for (const char *refused : {"PROD_EN_OTHDOCS", "PROD_EN_CHCENA", "MAN_DATE_CUR", "MAN_DATE_CURORMORE", "COM_SEL_REALCENA_EN"})
            rows.setValue(QLatin1String(refused), QStringLiteral("F"));
        rows.setValue(QStringLiteral("RM"), 0);
    }
}

void BookTable::open()
{
    // The database is set on each open, so the book follows the session's current database.
    m_rows.query().setDatabase(m_session.database());
    // On the first open of a book with orders, setSortOrder(0) both sets the order and opens.
    // Later opens keep the ORDER BY already in the query.
    if (m_sortOrder < 0 && !m_definition.sortOrders.isEmpty())
        setSortOrder(0);
    else
        m_rows.open();
}

void BookTable::close()
{
    m_rows.close();
}

void BookTable::setSortOrder(int index)
{
    // An index outside the definition's orders is ignored, and both the order and the query stay
    // unchanged.
    if (index < 0 || index >= m_definition.sortOrders.size())
        return;
    m_sortOrder = index;
    // The field list comes from the book's definition, never from typed text.
    SetOrderBy(m_rows.query(), m_definition.sortOrders.at(index).field);
    // Active rows are reopened on the same ID so the cursor stays on the same record; closed rows
    // are simply opened.
    if (m_rows.isActive())
        ReopenKeepId(m_rows);
    else
        m_rows.open();
}

QString BookTable::searchField() const
{
    if (m_sortOrder < 0)
        return QString();
    // Takes the first field of a comma list, so "NAME, ID" gives "NAME".
    return m_definition.sortOrders.at(m_sortOrder).field.section(QLatin1Char(','), 0, 0).trimmed();
}

bool BookTable::quickFind(const QString &text)
{
    if (m_rows.isEmpty())
        return false;
    const Field *field = m_rows.findField(searchField());
    // With no search field, or one the rows lack, the search moves to the first row and still
    // reports success.
    if (!field) {
        m_rows.first();
        return true;
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    bool number = false;
    // Surrounding spaces are dropped before parsing, so " 42 " becomes 42 and counts as a number.
    const qlonglong wanted = text.trimmed().toLongLong(&number);
    for (int row = 0; row < m_rows.rowCount(); ++row) {
        const QVariant value = m_rows.valueAt(row, field);
        // A numeric field searched with a number stops at the first non-null value at or above it:
        // rows 10, 25, 40 searched with "20" land on 25. Otherwise shown text is compared
        // case-insensitively by locale. The scan relies on the rows already being sorted by that
        // field.
        const bool reached = field->isNumeric() && number
                                 ? !value.isNull() && value.toLongLong() >= wanted
                                 : collator.compare(m_rows.displayTextAt(row, field), text) >= 0;
        if (reached) {
            m_rows.moveTo(row);
            return true;
        }
    }
    // When no row reaches the text, the last row is chosen and the result is still true.
    m_rows.last();
    return true;
}

void BookTable::reload()
{
    ReopenKeepId(m_rows);
}

void BookTable::requireRight() const
{
    // The right is checked by book number, and the message comes from the language table.
    if (!m_session.rights().mayOpenBook(m_definition.number))
        throw BookRightError(GetMessage(QStringLiteral("MLMSG_message009")));
}

void BookTable::startNew()
{
    requireRight();
    m_rows.append();
}

bool BookTable::startCopy()
{
    requireRight();
    // Values are read before append because append moves to the new row. The copies then overwrite
    // the defaults that onNewRecord set.
    QVariantList copied;
    for (const QString &name : std::as_const(m_definition.copyColumns))
        copied << m_rows.value(name);
    m_rows.append();
    for (int i = 0; i < m_definition.copyColumns.size(); ++i)
        m_rows.setValue(m_definition.copyColumns.at(i), copied.at(i));
    // False means the copy is not stored yet, so the dialog posts it like a new record.
    return false;
}

void BookTable::startEdit()
{
    requireRight();
    m_rows.edit();
}

void BookTable::removeCurrent()
{
    requireRight();
    const bool atOnce = m_rows.applyOnPost();
    // Forcing apply-on-post sends the delete to the database at once. The caller's setting is
    // restored on both success and failure.
    m_rows.setApplyOnPost(true);
    try {
        m_rows.remove();
    } catch (...) {
        m_rows.setApplyOnPost(atOnce);
        // After a refusal the rows are read again on the same ID so the surviving record shows,
        // and then the error is rethrown.
        ReopenKeepId(m_rows);
        throw;
    }
    m_rows.setApplyOnPost(atOnce);
}

void BookTable::refreshLookups()
{
    for (const QString &name : std::as_const(m_definition.refreshList)) {
        DataSet *lookup = m_session.lookupDataSet(name);
        // Names with no loaded dataset, or whose dataset is closed, are skipped.
        if (lookup && lookup->isActive())
            ReopenKeepId(*lookup);
    }
}
