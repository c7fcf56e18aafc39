/*
 * Finds the blank required fields of a dataset's current row, then builds and shows the warning
 * that lists their captions.
 */
#include "RequiredFields.h"

#include "Language.h"
#include "platform/data/DataSet.h"
#include "platform/ui/MessageBoxApp.h"

QStringList BlankRequiredFields(const DataSet &dataSet, const QList<RequiredField> &required)
{
    QStringList blank;
    for (const RequiredField &item : required) {
        const Field *field = dataSet.findField(item.second);
        // A field the dataset lacks counts as blank, as does a null or a value that is only
        // whitespace after trimming.
        if (!field || field->isNull() || field->asString().trimmed().isEmpty())
            blank << item.first;
    }
    return blank;
}

QString FillInFieldsMessage(const QStringList &captions)
{
    if (captions.isEmpty())
        return QString();
    // The heading comes from GetText with the Russian text as fallback; each caption then takes a
    // line of its own.
    QString text = GetText(QStringLiteral("MLMSG_fill_in_the_fields"), QStringLiteral("Заполните поля")) + QStringLiteral(":\n\n");
    for (const QString &caption : captions)
        text += caption + QLatin1Char('\n');
    return text;
}

bool CheckRequiredFields(const DataSet &dataSet, const QList<RequiredField> &required, QWidget *parent)
{
    const QStringList blank = BlankRequiredFields(dataSet, required);
    if (blank.isEmpty())
        return true;
    MessageBoxApp(FillInFieldsMessage(blank), QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, parent);
    return false;
}
