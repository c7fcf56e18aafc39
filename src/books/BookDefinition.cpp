#include "BookDefinition.h"

#include "common/Language.h"

namespace {

QString bookCaption(const QString &plural)
{
    return GetText(QStringLiteral("MLMSG_catalog"), QStringLiteral("Справочник")) + QStringLiteral(": ") + plural;
}

} // namespace

int BookDefinition::gridKindOf(int number)
{
    static const int kinds[] = {-1, 3, 4, 5, 21, 14, 9, 10, 20, 18, 12};
    return number >= 1 && number <= 10 ? kinds[number] : -1;
}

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

BookDefinition BookDefinition::fromMetadata(const TMTBOOK &book)
{
    BookDefinition d;
    d.number = book.ID;
    d.caption = bookCaption(book.NAMEITEMPL);
    d.itemTitle = book.NAMEITEM;
    d.progName = book.PROGNAME;
    d.sql = book.QUERY;
    d.updateTable = book.TABNAME;
    for (const QString &name : book.CDSLUAR.split(QLatin1Char(','), Qt::SkipEmptyParts))
        d.refreshList << name.trimmed();
    d.idProcedure = book.PN_GETBOOKID.trimmed();
    d.generator = generatorOf(book.ID);
    d.helpTopic = QStringLiteral("_books_") + book.PROGNAME.toLower() + QStringLiteral(".htm");
    d.exportFileName = book.NAMEITEMPL + QStringLiteral(".csv");
    d.gridKind = gridKindOf(book.ID);
    d.columns = book.Columns;
    for (const TMTCOLUMN &column : book.Columns) {
        if (column.COPYFLAG)
            d.copyColumns << column.FIELDNAME;
        if (column.SORTFLAG && d.sortOrders.size() < 2)
            d.sortOrders << BookSortOrder{column.NAME, column.FIELDNAME};
    }
    return d;
}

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
    d.passwordField = QStringLiteral("PASSWD");
    return d;
}
