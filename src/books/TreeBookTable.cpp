/*
 * Extends BookTable for books whose records hang in a tree of groups. setUp configures three
 * auxiliary data sets from the BookDefinition: the groups, a group lookup and per-group defaults.
 * open() opens them before the rows, and close() closes them after the rows. The rows are filtered
 * by the PAR_GR parameter: the current group's ID, or -1 in list view. fillDefaults fills a new
 * row according to the book's shape. groupDeleteRefusal and checkRemovable decide whether a group
 * or a record may be deleted.
 */
#include "TreeBookTable.h"

#include "platform/data/DataRoutines.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "shell/Session.h"

namespace {

// Runs a stored procedure with one integer input and returns one named output converted to int.
int procedureValue(const QString &name, const QString &inputName, int input, const QString &output, const QSqlDatabase &db)
{
    StoredProc proc(name, db);
    proc.setParam(inputName, input);
    proc.execute();
    return proc.output(output).toInt();
}

} // namespace

TreeBookTable::TreeBookTable(Session &session, BookDefinition definition)
    : BookTable(session, std::move(definition))
{
    // Both constructors finish with setUp, so the auxiliary sets are configured whichever
    // BookTable constructor is used.
    setUp();
}

TreeBookTable::TreeBookTable(Session &session, BookDefinition definition, DataSet &rows)
    : BookTable(session, std::move(definition), rows)
{
    setUp();
}

void TreeBookTable::setUp()
{
    const BookDefinition &d = this->definition();
    m_groups.setObjectName(QStringLiteral("cdsBookGroup"));
    m_groups.query().setSql(d.groupSql);
    m_groups.setUpdateTable(d.groupTable);
    // The tree posts a group; it is stored at once.
    m_groups.setApplyOnPost(true);
    m_groupLookup.setObjectName(QStringLiteral("cdsBookGroupLU"));
    m_groupLookup.query().setSql(d.groupLookupSql);
    m_defaults.setObjectName(QStringLiteral("cdsBookDef"));
    m_defaults.query().setSql(d.defaultsSql);
    m_defaults.setUpdateTable(d.defaultsTable);
    // Defaults edited through this set are stored as soon as they are posted, like the groups.
    m_defaults.setApplyOnPost(true);

    // The cashier's workplace lists the buyers only.
    if (rows().query().sql().contains(QLatin1String(":PAR_KAG1"))) {
        // A user who sees costs gets PAR_KAG1 = 1; anyone else gets 2, so both parameters are 2.
        // Nothing is set when the SQL has no such parameter.
        const bool manager = session().rights().seesCosts();
        rows().query().setParam(QStringLiteral("PAR_KAG1"), manager ? 1 : 2);
        rows().query().setParam(QStringLiteral("PAR_KAG2"), 2);
    }
}

void TreeBookTable::open()
{
    const QSqlDatabase db = session().database();
    // A set whose SQL is empty is skipped, so a book without, say, defaults opens only what it
    // defines.
    for (DataSet *list : {&m_groups, &m_groupLookup, &m_defaults}) {
        if (list->query().sql().isEmpty())
            continue;
        list->query().setDatabase(db);
        list->open();
    }
    // Standing on the first group before binding PAR_GR makes the rows open for that group, or for
    // -1 when there are no groups.
    m_groups.first();
    rows().query().setParam(QStringLiteral("PAR_GR"), currentGroupId());
    BookTable::open();
}

void TreeBookTable::close()
{
    // Rows are closed before the sets they depend on, the reverse of open().
    BookTable::close();
    for (DataSet *list : {&m_groups, &m_groupLookup, &m_defaults})
        list->close();
}

void TreeBookTable::reload()
{
    // Groups and lookup are reopened keeping their current ID, then the rows are reloaded for the
    // current filter.
    if (m_groups.isActive())
        ReopenKeepId(m_groups);
    if (m_groupLookup.isActive())
        ReopenKeepId(m_groupLookup);
    loadRecords();
}

int TreeBookTable::currentGroupId() const
{
    // -1 means no group: the sets are closed or hold no rows.
    if (!m_groups.isActive() || m_groups.isEmpty())
        return -1;
    return m_groups.field(QStringLiteral("ID"))->asInteger();
}

void TreeBookTable::setListView(bool on)
{
    // List view loads the rows of every group through PAR_GR = -1; turning it off reloads the
    // current group's rows.
    m_listView = on;
    loadRecords();
}

void TreeBookTable::followGroup()
{
    // A move in the group tree reloads rows only in tree view; list view already shows every
    // group.
    if (!m_listView)
        loadRecords();
}

void TreeBookTable::loadRecords()
{
    // The parameter is always updated, but the rows are reopened only if already active; otherwise
    // it waits for open().
    rows().query().setParam(QStringLiteral("PAR_GR"), m_listView ? -1 : currentGroupId());
    if (rows().isActive())
        ReopenKeepId(rows());
}

// Counts the book's records in the group plus, when groups live in their own table, the group's
// direct subgroups. For example, 3 records and 2 subgroups give 5. ID <> :GR keeps a group that is
// its own parent out of the count.
int TreeBookTable::rowCountBelow(int groupId) const
{
    const BookDefinition &d = definition();
    const QSqlDatabase db = session().database();
    // Table and column names are the book's own, the group a bound value.
    Query records(QStringLiteral("SELECT COUNT(*) AS CNT FROM %1 WHERE %2 = :GR").arg(d.updateTable, d.groupField), db);
    records.setParam(QStringLiteral("GR"), groupId);
    int count = GetSingleInt(records, QStringLiteral("CNT"));
    if (d.groupTable != d.updateTable) {
        Query subgroups(QStringLiteral("SELECT COUNT(*) AS CNT FROM %1 WHERE PARENT_ID = :GR AND ID <> :GR").arg(d.groupTable), db);
        subgroups.setParam(QStringLiteral("GR"), groupId);
        count += GetSingleInt(subgroups, QStringLiteral("CNT"));
    }
    return count;
}

QString TreeBookTable::groupDeleteRefusal(int groupId) const
{
    const QVariant parent = m_groups.lookupValue({QStringLiteral("ID")}, {groupId}, QStringLiteral("PARENT_ID"));
    // A group is the root when its ID is 0 or its PARENT_ID is -1. An ID not found in the groups
    // gives a null parent and counts as root only when it is 0.
    if (groupId == 0 || (!parent.isNull() && parent.toInt() == -1))
        return QStringLiteral("Это корневая группа. Ее нельзя удалить.");
    // Any record or subgroup below blocks deletion, and the message names the group. An empty
    // result means the group may be deleted.
    if (rowCountBelow(groupId) > 0) {
        const QString name = m_groups.lookupValue({QStringLiteral("ID")}, {groupId}, QStringLiteral("NAME")).toString();
        return QStringLiteral("Группа ") + name + QStringLiteral(" не пуста. Удаление невозможно.");
    }
    return QString();
}

int TreeBookTable::newGroupId() const
{
    // The new group ID comes from the book's groupIdProcedure, read from its ID output.
    return nextId(definition().groupIdProcedure, QStringLiteral("ID"), session().database());
}

void TreeBookTable::groupsChanged()
{
    // After a group edit, the lookup is reopened on the same ID and the defaults on the same
    // GR_ID, and then the row lookups are refreshed.
    if (m_groupLookup.isActive())
        ReopenKeepId(m_groupLookup);
    if (m_defaults.isActive())
        ReopenKeepField(m_defaults, QStringLiteral("GR_ID"));
    refreshLookups();
}

void TreeBookTable::fillDefaults(DataSet &rows, bool withId) const
{
    // The base defaults come first; the shape-specific values below overwrite or add to them.
    BookTable::fillDefaults(rows, withId);
    const BookDefinition &d = definition();
    const int group = currentGroupId();
    const QSqlDatabase db = session().database();
    switch (d.shape) {
    case BookDefinition::Shape::Groups:
        // Without a current group the group field is set to null instead of -1.
        rows.setValue(d.groupField, group >= 0 ? QVariant(group) : QVariant());
        break;
    case BookDefinition::Shape::Categories: {
        rows.setValue(d.groupField, group >= 0 ? QVariant(group) : QVariant());
        rows.setValue(QStringLiteral("SLUG"), QStringLiteral("F"));
        // PAR_ID continues after the group's highest, e.g. highest 4 gives 5. It starts at 1 when
        // there is no group or the procedure returns a negative value.
        const int highest = group >= 0 ? procedureValue(QStringLiteral("GET_MAX_PARAM_PARID"), QStringLiteral("GR_ID"), group,
                                                       QStringLiteral("PAR_ID"), db)
                                       : -1;
        rows.setValue(QStringLiteral("PAR_ID"), highest < 0 ? 1 : highest + 1);
        break;
    }
    case BookDefinition::Shape::SelfTree: {
        // A place goes under the node the tree stands on, one level deeper.
        rows.setValue(QStringLiteral("SLUG"), QStringLiteral("1"));
        if (group < 0)
            break;
        // The new node sits one level below the group row the tree stands on, e.g. a group at
        // LEVELI 0 gives level 1. Only level 1 gets SKLADFLAG "T".
        const int level = m_groups.field(QStringLiteral("LEVELI"))->asInteger() + 1;
        rows.setValue(QStringLiteral("PARENT_ID"), group);
        rows.setValue(QStringLiteral("LEVELI"), level);
        rows.setValue(QStringLiteral("SKLADFLAG"), level == 1 ? QStringLiteral("T") : QStringLiteral("F"));
        const int highest = procedureValue(QStringLiteral("GET_MAX_SLOCAT_LID"), QStringLiteral("PARENT_ID"), group,
                                           QStringLiteral("LID"), db);
        // LID is numbered after the highest one under the same parent, starting at 1 when the
        // procedure returns a negative value.
        rows.setValue(QStringLiteral("LID"), highest < 0 ? 1 : highest + 1);
        break;
    }
    case BookDefinition::Shape::Flat:
        break;
    }
    if (d.number == 5) {
        // The code starts as the next free one; the user may type another.
        if (withId)
            rows.setValue(QStringLiteral("ID"),
                          GetSingleInt(db, QStringLiteral("SELECT NEXT VALUE FOR GEN_CAGENT_ID AS ID FROM RDB$DATABASE"), QStringLiteral("ID")));
        // A counterparty starts as a supplier, with its group's defaults where they are set.
        rows.setValue(QStringLiteral("SLUG"), QStringLiteral("F"));
        // KIND_AG is set to 1 here; the loop below replaces it when the group's defaults hold a
        // non-null KIND_AG.
        rows.setValue(QStringLiteral("KIND_AG"), 1);
        const QStringList keys{QStringLiteral("GR_ID")};
        const QVariantList groupKey{group};
        // NAME is copied even when the lookup is null, unlike the four fields below, which keep
        // their current value when the group has no default.
        rows.setValue(QStringLiteral("NAME"), m_defaults.lookupValue(keys, groupKey, QStringLiteral("NAME")));
        for (const char *name : {"KIND_AG", "NDSVAR", "STAVKANDS", "REALIZ_ID"}) {
            const QVariant value = m_defaults.lookupValue(keys, groupKey, QLatin1String(name));
            if (!value.isNull())
                rows.setValue(QLatin1String(name), value);
        }
    }
}

// Only self-tree books are checked. A record whose GETCHILDRENCNT_SLOCAT count is above zero
// throws BookRefusal instead of returning, so the delete does not go ahead.
void TreeBookTable::checkRemovable() const
{
    if (definition().shape != BookDefinition::Shape::SelfTree)
        return;
    const int id = rows().field(QStringLiteral("ID"))->asInteger();
    if (procedureValue(QStringLiteral("GETCHILDRENCNT_SLOCAT"), QStringLiteral("SEL_ID"), id, QStringLiteral("CNT"),
                       session().database())
        > 0)
        throw BookRefusal(QStringLiteral("Запись содержит вложенные записи и не может быть удалена.\nУдалите сначала вложенные записи."));
}
