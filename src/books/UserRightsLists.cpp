/*
 * Holds a user's four rights lists, each a DataSet whose SQL, update table and display fields are
 * set up once in the constructor. Lookup fields take their names from the session's shared lookup
 * sets, and calculated fields fill DOP and the book and report names row by row. A caller opens
 * all four for one user and posts the rows being edited before storing; close drops whatever was
 * not stored. The static helpers count enabled rows and build the marks shown in DOP.
 */
#include "UserRightsLists.h"

#include "shell/Session.h"

namespace {

// Gives a list its object name, the table its changes are written to and its SELECT text, which is
// converted from UTF-8.
void define(DataSet &list, const char *name, const char *table, const char *sql)
{
    list.setObjectName(QLatin1String(name));
    list.setUpdateTable(QLatin1String(table));
    list.query().setSql(QString::fromUtf8(sql));
}

} // namespace

UserRightsLists::UserRightsLists(Session &session)
    : m_session(session)
{
    define(warehouses, "cdsUserDost", "USERDOST",
           "SELECT UD.USER_ID, UD.SKLAD_ID, UD.DOSTUP_ID FROM USERDOST UD JOIN SLOCAT S ON S.ID=UD.SKLAD_ID WHERE USER_ID=:USER_ID\n"
           "ORDER BY SLUG, SKLAD_ID");
    define(documents, "cdsUserDocDost", "USERDOCDOST",
           "SELECT UDD.USER_ID, UDD.KINDDOC_ID, UDD.DOSTUPD_ID, UDD.INSRT_ENABLED, UDD.EDIT_ENABLED, UDD.DELT_ENABLED FROM USERDOCDOST UDD "
           "JOIN KINDDOC KD ON KD.ID=UDD.KINDDOC_ID WHERE USER_ID=:USER_ID\nORDER BY KINDDOC_ID");
    define(books, "cdsDostupBooks", "DOSTUPBOOKS",
           "SELECT USER_ID, BOOK_ID, BENABLED FROM DOSTUPBOOKS WHERE USER_ID=:USER_ID\nORDER BY BOOK_ID");
    define(reports, "cdsDostupReports", "DOSTUPREPORTS",
           "SELECT USER_ID, REPORT_ID, RENABLED FROM DOSTUPREPORTS WHERE USER_ID=:USER_ID\nORDER BY REPORT_ID");

    // The lookup sets belong to the session and are shared by every list; each lookup matches the
    // list's ID column against the set's ID and shows its NAME or COMMENT.
    TDM &dm = session.DM();
    TDMDostup &dostup = session.DMDostup();
    warehouses.addLookupField(QStringLiteral("SKLAD_NAME"), FieldType::String, 60, &dm.cdsSkladLU2, QStringLiteral("SKLAD_ID"),
                              QStringLiteral("ID"), QStringLiteral("NAME"))->setDisplayLabel(QStringLiteral("Склад"));
    warehouses.addLookupField(QStringLiteral("DOSTUP_NAME"), FieldType::String, 60, &dostup.cdsDostupLU, QStringLiteral("DOSTUP_ID"),
                              QStringLiteral("ID"), QStringLiteral("NAME"))->setDisplayLabel(QStringLiteral("Права"));
    warehouses.addLookupField(QStringLiteral("DOSTUP_COMMENT"), FieldType::String, 250, &dostup.cdsDostupLU,
                              QStringLiteral("DOSTUP_ID"), QStringLiteral("ID"), QStringLiteral("COMMENT"))->setVisible(false);

    documents.addLookupField(QStringLiteral("KINDDOC_NAME"), FieldType::String, 60, &dm.cdsKindDocLU, QStringLiteral("KINDDOC_ID"),
                             QStringLiteral("ID"), QStringLiteral("NAME"))->setDisplayLabel(QStringLiteral("Вид документа"));
    documents.addLookupField(QStringLiteral("DOSTUPD_NAME"), FieldType::String, 60, &dostup.cdsDostupDLU,
                             QStringLiteral("DOSTUPD_ID"), QStringLiteral("ID"), QStringLiteral("NAME"))->setDisplayLabel(QStringLiteral("Доступ"));
    documents.addCalculatedField(QStringLiteral("DOP"), FieldType::String, 12)->setDisplayLabel(QStringLiteral("Доп."));
    // Runs for each row: DOP gets the marks built from that row's access level and its three
    // operation flags.
    documents.onCalcFields = [](DataSet &rows) {
        rows.setValue(QStringLiteral("DOP"),
                      operationMarks(rows.field(QStringLiteral("DOSTUPD_ID"))->asInteger(), rows.field(QStringLiteral("INSRT_ENABLED"))->asBool(),
                                     rows.field(QStringLiteral("EDIT_ENABLED"))->asBool(), rows.field(QStringLiteral("DELT_ENABLED"))->asBool()));
    };

    // Looks a book or report name up by ID in the session's metadata; missing metadata or an
    // unknown ID gives an empty name rather than an error.
    const auto metadataName = [this](bool book, int id) {
        const TMETADATA *metadata = m_session.DMMT().Metadata();
        if (!metadata)
            return QString();
        if (book) {
            TMTBOOK found;
            return metadata->GetBookById(id, found) ? found.NAME : QString();
        }
        TMTREPORT found;
        return metadata->GetReportById(id, found) ? found.NAME : QString();
    };
    books.addCalculatedField(QStringLiteral("BOOK_NAME"), FieldType::String, 100)->setDisplayLabel(QStringLiteral("Справочник"));
    books.onCalcFields = [metadataName](DataSet &rows) {
        rows.setValue(QStringLiteral("BOOK_NAME"), metadataName(true, rows.field(QStringLiteral("BOOK_ID"))->asInteger()));
    };
    reports.addCalculatedField(QStringLiteral("REPORT_NAME"), FieldType::String, 100)->setDisplayLabel(QStringLiteral("Отчет"));
    reports.onCalcFields = [metadataName](DataSet &rows) {
        rows.setValue(QStringLiteral("REPORT_NAME"), metadataName(false, rows.field(QStringLiteral("REPORT_ID"))->asInteger()));
    };
}

// Each list is closed first so that the new USER_ID takes effect, and it gets the session's
// current database before it opens.
void UserRightsLists::open(int userId)
{
    for (DataSet *list : all()) {
        list->close();
        list->query().setDatabase(m_session.database());
        list->query().setParam(QStringLiteral("USER_ID"), userId);
        list->open();
    }
}

void UserRightsLists::close()
{
    // Lists never opened are skipped; the others drop their pending changes before closing, so no
    // unsaved change carries over to the next user.
    for (DataSet *list : all()) {
        if (!list->isActive())
            continue;
        list->cancelUpdates();
        list->close();
    }
}

void UserRightsLists::postEdits()
{
    // Only an active list with a row under edit is posted; the other lists are left as they are.
    for (DataSet *list : all())
        if (list->isActive() && list->isEditing())
            list->post();
}

int UserRightsLists::countEnabled(const DataSet &list, const QString &flagField)
{
    // A closed list counts as zero; otherwise each row's flag value is tested with flagIsTrue.
    if (!list.isActive())
        return 0;
    const Field *flag = list.field(flagField);
    int count = 0;
    for (int row = 0; row < list.rowCount(); ++row)
        if (flagIsTrue(list.valueAt(row, flag)))
            ++count;
    return count;
}

QString UserRightsLists::operationMarks(int level, bool insert, bool edit, bool remove)
{
    // Any level other than 2 gives an empty mark. Example: level 2 with insert and delete allowed
    // but not edit gives "В-  -У", where the two spaces stand for the missing edit.
    if (level != 2)
        return QString();
    const QString none = QStringLiteral("  ");
    return (insert ? QStringLiteral("В") : none) + QLatin1Char('-') + (edit ? QStringLiteral("Р") : none) + QLatin1Char('-')
           + (remove ? QStringLiteral("У") : none);
}
