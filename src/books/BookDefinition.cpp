/*
 * Builds the configurations of reference book windows: one from a book's metadata row, fixed ones
 * for users, counterparties and goods, and two tree books that start from a metadata row and add
 * their group statements. Every builder starts from a default BookDefinition and fills in fields.
 * fromMetadata derives the caption, help topic, export file name, grid kind, generator, copy
 * columns and sort orders from the row and its columns. gridKindOf and generatorOf map a book
 * number to its grid kind and generator. storagePlaces and parameters call fromMetadata first, so
 * what they assign afterwards replaces what it set.
 */
#include "BookDefinition.h"

#include "common/Language.h"

namespace {

// Joins the text GetText gives for MLMSG_catalog, a colon and a space, and the plural name; every
// builder makes its caption this way.
QString bookCaption(const QString &plural)
{
    return GetText(QStringLiteral("MLMSG_catalog"), QStringLiteral("Справочник")) + QStringLiteral(": ") + plural;
}

} // namespace

// Looks the number up in a table indexed by book number, so entry 0 is never read. For example, 5
// gives 14 and 10 gives 12, while 0 or 11 give -1.
int BookDefinition::gridKindOf(int number)
{
    static const int kinds[] = {-1, 3, 4, 5, 21, 14, 9, 10, 20, 18, 12};
    // The range check keeps the index inside the eleven entries of the table.
    return number >= 1 && number <= 10 ? kinds[number] : -1;
}

// Only books 6 and 10 get a generator here; any other number gives an empty string, which means no
// generator is moved after an import.
QString BookDefinition::generatorOf(int number)
{
    switch (number) {
    case 6:
        return QStringLiteral("GEN_SOTRUD_ID");
    case 10:
        return QStringLiteral("GEN_USERTAB_ID");
    default:
        return QString();
    }
}

// Copies the row's texts, statement and update table, then derives the remaining fields from the
// row's ID, names and column flags.
BookDefinition BookDefinition::fromMetadata(const TMTBOOK &book)
{
    BookDefinition d;
    d.number = book.ID;
    d.caption = bookCaption(book.NAMEITEMPL);
    d.itemTitle = book.NAMEITEM;
    d.progName = book.PROGNAME;
    d.sql = book.QUERY;
    d.updateTable = book.TABNAME;
    // CDSLUAR is a comma list: empty items are dropped and each name is trimmed, so "a, b,,c"
    // gives a, b and c.
    for (const QString &name : book.CDSLUAR.split(QLatin1Char(','), Qt::SkipEmptyParts))
        d.refreshList << name.trimmed();
    d.idProcedure = book.PN_GETBOOKID.trimmed();
    d.generator = generatorOf(book.ID);
    // The help topic comes from the lower-cased PROGNAME, so Edizm gives _books_edizm.htm.
    d.helpTopic = QStringLiteral("_books_") + book.PROGNAME.toLower() + QStringLiteral(".htm");
    d.exportFileName = book.NAMEITEMPL + QStringLiteral(".csv");
    d.gridKind = gridKindOf(book.ID);
    // The columns are kept whole; the loop below reads only their copy and sort flags.
    d.columns = book.Columns;
    for (const TMTCOLUMN &column : book.Columns) {
        if (column.COPYFLAG)
            d.copyColumns << column.FIELDNAME;
        // Only the first two columns that have SORTFLAG set become sort orders, in column order;
        // any later sortable columns are ignored.
        if (column.SORTFLAG && d.sortOrders.size() < 2)
            d.sortOrders << BookSortOrder{column.NAME, column.FIELDNAME};
    }
    return d;
}

// Everything here is fixed, and number 10 is what both gridKindOf and generatorOf are asked about,
// so its generator is GEN_USERTAB_ID.
BookDefinition BookDefinition::users()
{
    BookDefinition d;
    d.number = 10;
    d.caption = bookCaption(GetText(QStringLiteral("MLMSG_TERM_users"), QStringLiteral("Пользователи")));
    d.itemTitle = GetText(QStringLiteral("MLMSG_TERM_user"), QStringLiteral("Пользователь"));
    d.progName = QStringLiteral("User");
    d.sql = QStringLiteral("SELECT ID, LOGIN, PASSWD, FIO, COMMENT, CHOOSE_RPERIOD, WORK_REPORTS, WORK_RPERIOD, WORK_DB, RM_MAN, "
                           "RM_KAS, RM, APP_MANAG, APP_PROD, APP_KLAD, PROD_EN_CHCENA, PROD_EN_OTHDOCS, MAN_DATE_CUR, "
                           "MAN_DATE_CURORMORE, COM_SEL_REALCENA_EN FROM USERTAB\nORDER BY LOGIN");
    d.updateTable = QStringLiteral("USERTAB");
    d.refreshList = {QStringLiteral("DMDostup.cdsUser")};
    d.idProcedure = QStringLiteral("GET_USERTAB_ID");
    d.generator = generatorOf(10);
    d.helpTopic = QStringLiteral("_books_user.htm");
    d.exportFileName = QStringLiteral("СПР_ПОЛЬЗ.csv");
    // The password stays behind: it is kept as a hash only the database reads.
    d.copyColumns = {QStringLiteral("LOGIN"), QStringLiteral("COMMENT"), QStringLiteral("WORK_REPORTS"),
                     QStringLiteral("WORK_RPERIOD"), QStringLiteral("WORK_DB"), QStringLiteral("RM"), QStringLiteral("FIO"),
                     QStringLiteral("APP_MANAG"), QStringLiteral("APP_PROD"), QStringLiteral("APP_KLAD"),
                     QStringLiteral("PROD_EN_CHCENA"), QStringLiteral("PROD_EN_OTHDOCS")};
    d.sortOrders = {{GetText(QStringLiteral("MLMSG_login"), QStringLiteral("Имя")), QStringLiteral("LOGIN")},
                    {GetText(QStringLiteral("MLMSG_comment"), QStringLiteral("Комментарий")), QStringLiteral("COMMENT")}};
    d.gridKind = gridKindOf(10);
    // Setting PASSWD here makes BookExchange leave it out of exported fields, take it out of the
    // update, and send imported values hashed to P_SET_PASSWORD.
    d.passwordField = QStringLiteral("PASSWD");
    return d;
}

// A grouped book with no ID procedure or generator, so an import assigns no IDs itself and moves
// no generator.
BookDefinition BookDefinition::counterparties()
{
    BookDefinition d;
    d.number = 5;
    d.shape = Shape::Groups;
    d.caption = bookCaption(GetText(QStringLiteral("MLMSG_TERM_contractors"), QStringLiteral("Контрагенты")));
    d.itemTitle = GetText(QStringLiteral("MLMSG_TERM_contractor"), QStringLiteral("Контрагент"));
    d.progName = QStringLiteral("Cagent");
    // Passing -1 as PAR_GR drops the group filter; the records export statement below keeps only
    // SLUG='F', without the group or kind filters.
    d.sql = QStringLiteral("SELECT * FROM CAGENT WHERE (GR_ID=:PAR_GR OR -1=:PAR_GR) AND SLUG='F' AND KIND_AG IN (:PAR_KAG1, :PAR_KAG2)\n"
                           "ORDER BY ID");
    d.updateTable = QStringLiteral("CAGENT");
    d.refreshList = {QStringLiteral("cdsCagentLU"), QStringLiteral("cdsPostavLU"), QStringLiteral("cdsPokupLU")};
    d.helpTopic = QStringLiteral("_books_cagent.htm");
    d.exportFileName = QStringLiteral("СПР_КОНТРАГ_ЗАПИСИ.csv");
    d.groupsExportFile = QStringLiteral("СПР_КОНТРАГ_ГРУППЫ.csv");
    d.copyColumns = {QStringLiteral("GR_ID"), QStringLiteral("NAME"), QStringLiteral("KIND_AG"), QStringLiteral("ADRESFK"),
                     QStringLiteral("ADRESUR"), QStringLiteral("TELEFON"), QStringLiteral("INN"), QStringLiteral("KPP"),
                     QStringLiteral("NAME_BANK"), QStringLiteral("BIK"), QStringLiteral("RSCHET"), QStringLiteral("KSCHET"),
                     QStringLiteral("COMMENT"), QStringLiteral("NDSVAR"), QStringLiteral("STAVKANDS"), QStringLiteral("SLUG")};
    d.sortOrders = {{GetText(QStringLiteral("MLMSG_id"), QStringLiteral("Код")), QStringLiteral("ID")},
                    {GetText(QStringLiteral("MLMSG_name"), QStringLiteral("Наименование")), QStringLiteral("NAME")}};
    d.gridKind = gridKindOf(5);
    d.groupSql = QStringLiteral("SELECT ID, PARENT_ID, NAME, LEVELI, KIND_AG FROM CAGENTGR\nORDER BY LEVELI, NAME");
    d.groupTable = QStringLiteral("CAGENTGR");
    // Here FULLPATH is just the group's name, unlike goods, whose lookup computes it through
    // P_FULLPATH.
    d.groupLookupSql = QStringLiteral("SELECT ID, PARENT_ID, NAME, NAME AS FULLPATH FROM CAGENTGR\nORDER BY NAME");
    d.groupIdProcedure = QStringLiteral("GET_CAGENTGR_ID");
    d.groupGenerator = QStringLiteral("GEN_CAGENTGR_ID");
    d.defaultsSql = QStringLiteral("SELECT GR_ID, NAME, KIND_AG, NDSVAR, STAVKANDS, REALIZ_ID FROM CAGENTGD\nORDER BY GR_ID");
    d.defaultsTable = QStringLiteral("CAGENTGD");
    // The groups exchange leaves out groups whose PARENT_ID is -1.
    d.groupsExportSql = QStringLiteral("SELECT * FROM CAGENTGR WHERE PARENT_ID<>-1\nORDER BY ID");
    d.recordsExportSql = QStringLiteral("SELECT * FROM CAGENT WHERE SLUG='F'\nORDER BY ID");
    return d;
}

// The records table is its own tree, so the group statement reads SLOCAT rows with SLUG 1 or 3,
// and records point at their group through PARENT_ID instead of GR_ID.
BookDefinition BookDefinition::storagePlaces(const TMTBOOK &book)
{
    BookDefinition d = fromMetadata(book);
    d.shape = Shape::SelfTree;
    d.groupSql = QStringLiteral("SELECT ID, NAME, LID, PARENT_ID, LEVELI FROM SLOCAT WHERE SLUG IN (1,3)\nORDER BY LEVELI, LID");
    d.groupTable = QStringLiteral("SLOCAT");
    d.groupLookupSql = QStringLiteral("SELECT ID, NAME, NAME AS FULLPATH, LID, PARENT_ID, LEVELI FROM SLOCAT\nORDER BY LEVELI, LID");
    d.groupField = QStringLiteral("PARENT_ID");
    return d;
}

// The generator from generatorOf is replaced by GEN_PARAM_ID, and fromMetadata's export name
// "<plural>.csv" becomes "<plural>_rec.csv" beside "<plural>_gr.csv".
BookDefinition BookDefinition::parameters(const TMTBOOK &book)
{
    BookDefinition d = fromMetadata(book);
    d.shape = Shape::Categories;
    d.groupSql = QStringLiteral("SELECT ID, PARENT_ID, NAME, LEVELI FROM PARAMGR\nORDER BY LEVELI, ID");
    d.groupTable = QStringLiteral("PARAMGR");
    d.groupLookupSql = QStringLiteral("SELECT ID, PARENT_ID, NAME, NAME AS FULLPATH FROM PARAMGR\nORDER BY ID");
    d.generator = QStringLiteral("GEN_PARAM_ID");
    d.groupsExportFile = book.NAMEITEMPL + QStringLiteral("_gr.csv");
    d.exportFileName = book.NAMEITEMPL + QStringLiteral("_rec.csv");
    d.groupsExportSql = QStringLiteral("SELECT * FROM PARAMGR WHERE PARENT_ID<>-1\nORDER BY ID");
    d.recordsExportSql = QStringLiteral("SELECT * FROM PARAM WHERE SLUG='F'\nORDER BY ID");
    return d;
}

BookDefinition BookDefinition::goods()
{
    BookDefinition d;
    d.number = 1;
    d.shape = Shape::Groups;
    d.caption = bookCaption(GetText(QStringLiteral("MLMSG_TERM_products"), QStringLiteral("Товары")));
    d.itemTitle = GetText(QStringLiteral("MLMSG_TERM_product"), QStringLiteral("Товар"));
    d.progName = QStringLiteral("Tovar");
    d.refreshList = {QStringLiteral("cdsTovarGrLU"), QStringLiteral("cdsTovarLU"), QStringLiteral("cdsTovarGr"),
                     QStringLiteral("cdsTovarFull"), QStringLiteral("cdsTovarFullWithBarcode")};
    d.idProcedure = QStringLiteral("GET_TOVAR_ID");
    d.generator = QStringLiteral("GEN_TOVAR_ID");
    d.helpTopic = QStringLiteral("_books_tovar.htm");
    d.exportFileName = QStringLiteral("СПР_ТОВАР_ЗАПИСИ.csv");
    d.groupsExportFile = QStringLiteral("СПР_ТОВАР_ГРУППЫ.csv");
    d.copyColumns = {QStringLiteral("EAN13"), QStringLiteral("KRNAME"), QStringLiteral("NAME"), QStringLiteral("PROIZVOD"),
                     QStringLiteral("IMAGE"), QStringLiteral("IMGTYPE"), QStringLiteral("GR_ID"), QStringLiteral("DEF_EDIZM_ID"),
                     QStringLiteral("CENA_UCH"), QStringLiteral("NZOSTATOK"), QStringLiteral("SBORKA"), QStringLiteral("DESCR"),
                     QStringLiteral("USLUGAF"), QStringLiteral("PARAM_USEPOS"), QStringLiteral("USE_SERIAL")};
    // Adds PROD_CENA1 to PROD_CENA8 to the copied columns.
    for (int i = 1; i <= 8; ++i)
        d.copyColumns << QStringLiteral("PROD_CENA%1").arg(i);
    // A sort field may list two columns, with the second breaking ties, as in "ARTIKUL, NAME".
    d.sortOrders = {{GetText(QStringLiteral("MLMSG_article"), QStringLiteral("Артикул")), QStringLiteral("ARTIKUL, NAME")},
                    {GetText(QStringLiteral("MLMSG_name"), QStringLiteral("Наименование")), QStringLiteral("NAME, ARTIKUL")},
                    {GetText(QStringLiteral("MLMSG_bar-code"), QStringLiteral("Штрих-код")), QStringLiteral("EAN13")}};
    d.gridKind = gridKindOf(1);
    d.groupSql = QStringLiteral("SELECT ID, PARENT_ID, NAME, LEVELI FROM TOVARGR\nORDER BY LEVELI, NAME");
    d.groupTable = QStringLiteral("TOVARGR");
    // P_FULLPATH gives each group's FULLPATH, and groups are sorted by it within each level.
    d.groupLookupSql = QStringLiteral("SELECT ID, PARENT_ID, NAME, LEVELI, (SELECT FP FROM P_FULLPATH(ID)) AS FULLPATH FROM TOVARGR\n"
                                      "ORDER BY LEVELI, FULLPATH");
    d.groupIdProcedure = QStringLiteral("GET_TOVARGR_ID");
    d.groupGenerator = QStringLiteral("GEN_TOVARGR_ID");
    d.defaultsSql = QStringLiteral("SELECT * FROM TOVARGD\nORDER BY GR_ID");
    d.defaultsTable = QStringLiteral("TOVARGD");
    d.groupsExportSql = QStringLiteral("SELECT * FROM TOVARGR WHERE PARENT_ID<>-1\nORDER BY ID");
    d.recordsExportSql = QStringLiteral("SELECT * FROM TOVAR\nORDER BY ID");
    return d;
}
