/*
 * Turns database failures into errors for the user. fromSql takes the driver's error and chooses
 * the most specific server text. PlainServerMessage then swaps that text for a plain wording when
 * it holds a known fragment. The resulting DatabaseError keeps both the wording shown and the
 * server's own text, so later explanations can still match constraint names.
 */
#include "DatabaseError.h"

DatabaseError::DatabaseError(const QString &message, const QString &serverText)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_serverText(serverText.isEmpty() ? message : serverText)
{
}

DatabaseError DatabaseError::fromSql(const QString &context, const QSqlError &error)
{
    // The database's own text is preferred, and the driver's general text is used only when that
    // is empty.
    QString server = error.databaseText().trimmed();
    if (server.isEmpty())
        server = error.text().trimmed();
    const QString plain = PlainServerMessage(server);
    const QString shown = plain.isEmpty() ? server : plain;
    // An empty context leaves the shown text without a prefix, and the raw server text is still
    // passed on even when a plain wording replaces it.
    const QString message = context.isEmpty() ? shown : context + QStringLiteral(":\n") + shown;
    return DatabaseError(message, server);
}

QString PlainServerMessage(const QString &serverText)
{
    struct Row
    {
        const char *fragment; // as the server words it
        const char16_t *plain;
    };
    static constexpr Row rows[] = {
        {"deadlock", u"Эти данные сейчас изменяет другой пользователь. Повторите действие немного позже."},
        {"update conflicts with concurrent update", u"Эти данные сейчас изменяет другой пользователь. Повторите действие немного позже."},
        {"lock conflict on no wait transaction", u"Эти данные сейчас изменяет другой пользователь. Повторите действие немного позже."},
        {"string right truncation", u"Текст не помещается в поле базы данных: сократите его и повторите."},
        {"Cannot transliterate character", u"В тексте есть символы, которые база данных не может сохранить (она хранит текст в "
                                           u"кодировке Windows-1251). Замените или удалите их и повторите."},
        {"Malformed string", u"В тексте есть символы, которые база данных не может сохранить (она хранит текст в "
                             u"кодировке Windows-1251). Замените или удалите их и повторите."},
        {"Error reading data from the connection", u"Связь с базой данных прервана. Подключитесь к базе данных заново."},
        {"Error writing data to the connection", u"Связь с базой данных прервана. Подключитесь к базе данных заново."},
        {"connection shutdown", u"Связь с базой данных прервана. Подключитесь к базе данных заново."},
        {"connection lost to database", u"Связь с базой данных прервана. Подключитесь к базе данных заново."},
    };
    // Fragments are tried in table order without regard to case, and the first one found decides.
    // No match gives an empty string, and fromSql then shows the raw server text.
    for (const Row &row : rows)
        if (serverText.contains(QLatin1String(row.fragment), Qt::CaseInsensitive))
            return QString::fromUtf16(row.plain);
    return QString();
}
