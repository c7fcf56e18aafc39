/*
 * Keeps the interface language and its texts in one static state and translates widgets by their
 * object names. LoadMessages reads the message sections of english.lng and russian.lng into
 * case-insensitive tables and notes the path of cmpprops.lng. componentTexts opens that file on
 * first use, and only while the interface is English. GetText and GetMessage look messages up in
 * the tables; TranslateForm and TranslateFrame walk a widget's children with Translator, setting
 * captions, hints, tab texts, grid titles and field labels from the section named after the
 * widget. Frames marked by MarkAsFrame are skipped in a form's walk and translated under their own
 * section.
 */
#include "Language.h"

#include "Cp1251IniFile.h"
#include "platform/data/DataSet.h"
#include "platform/dataui/DataSetModel.h"
#include "platform/ui/BuiltWindows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QTabWidget>
#include <QToolBox>
#include <QToolButton>
#include <QTranslator>
#include <functional>
#include <optional>

namespace {

// The section of both language files that holds the messages.
const QLatin1StringView kMessageSection("MLMSG");
// Passed as the default of an ini lookup, so a missing key can be told apart from an empty text.
const QLatin1StringView kNoValue("<empty>");
// Dynamic property that marks a widget as a frame for IsFrame.
const char *const kFrameProperty = "kalmiraFrame";

// A message table: the file's order kept, looked up by key without regard to case.
struct MessageTable
{
    QList<Cp1251IniFile::Entry> entries;
    QHash<QString, int> byKey;

    void fill(const Cp1251IniFile &file)
    {
        // Calling fill again replaces the whole table.
        entries = file.sectionValues(kMessageSection);
        byKey.clear();
        for (int i = 0; i < entries.size(); ++i)
            byKey.insert(entries.at(i).first.toCaseFolded(), i);
    }
    void clear()
    {
        entries.clear();
        byKey.clear();
    }
    std::optional<QString> find(const QString &key) const
    {
        // "mlmsg_Foo" and "MLMSG_FOO" find the same entry.
        const auto it = byKey.constFind(key.toCaseFolded());
        if (it == byKey.constEnd())
            return std::nullopt;
        return entries.at(*it).second;
    }
};

struct LanguageState
{
    QString folder;
    bool english = false;
    MessageTable englishTable;
    MessageTable russianTable;
    QString componentsPath;                     // cmpprops.lng, noted by LoadMessages
    std::optional<Cp1251IniFile> components;    // read at the first translation
};

LanguageState &state()
{
    // Function-local static: created on first use and shared by every function in this file.
    static LanguageState s;
    return s;
}

QString filePath(const QString &name)
{
    // Resolved against LanguageFolder, so it follows SetLanguageFolder.
    return QDir(LanguageFolder()).filePath(name);
}

const Cp1251IniFile *componentTexts()
{
    LanguageState &s = state();
    // Component texts are used only while English is on, and only after LoadMessages found
    // english.lng and noted the path.
    if (!s.english || s.componentsPath.isEmpty())
        return nullptr;
    if (!s.components) {
        // While the file is missing nothing is stored, so the check is repeated at each call.
        if (!QFileInfo::exists(s.componentsPath))
            return nullptr;
        // Read once; later calls reuse the parsed file until LoadMessages resets it.
        s.components.emplace(s.componentsPath);
    }
    return &*s.components;
}

QString plainCaption(QString caption)
{
    // A mnemonic marker is no part of a hint.
    caption.replace(QLatin1String("&&"), QString(QChar(0xFFFF)));
    caption.remove(QLatin1Char('&'));
    caption.replace(QChar(0xFFFF), QLatin1Char('&'));
    return caption;
}

class Translator
{
public:
    // Keeps a reference to texts, which must outlive the Translator.
    Translator(const Cp1251IniFile &texts, const QString &section, bool hintsFromCaptions)
        : m_texts(texts), m_section(section), m_hintsFromCaptions(hintsFromCaptions) {}

    // The translated text of key, or nothing when the section lacks it.
    std::optional<QString> text(const QString &key) const
    {
        const QString value = m_texts.value(m_section, key, kNoValue);
        if (value == kNoValue)
            return std::nullopt;
        // A found value goes through LanguageValueText, so it may name a key of the English
        // message table.
        return LanguageValueText(value);
    }

    void apply(const QString &key, const std::function<void(const QString &)> &set) const
    {
        if (const auto translated = text(key))
            set(*translated);
    }

    void translateOwned(QObject *owner) const
    {
        // Depth-first walk; a frame child and everything below it are skipped, since frames are
        // translated by TranslateFrame.
        for (QObject *child : owner->children()) {
            if (IsFrame(child))
                continue;
            translateOne(child);
            translateOwned(child);
        }
    }

private:
    void translateOne(QObject *object) const
    {
        // A dataset's only texts are its fields' labels, so the checks below are not needed for
        // it.
        if (auto *dataSet = qobject_cast<DataSet *>(object)) {
            translateFields(dataSet);
            return;
        }
        // A grid's column titles: "<grid>.<FIELD>=Title".
        if (auto *view = qobject_cast<QAbstractItemView *>(object); view && !view->objectName().isEmpty()) {
            if (auto *model = qobject_cast<DataSetModel *>(view->model())) {
                // Captions are changed on a copy, and setColumns runs only if some caption was
                // translated.
                QList<GridColumn> columns = model->requestedColumns();
                bool changed = false;
                for (GridColumn &column : columns)
                    apply(view->objectName() + QLatin1Char('.') + column.fieldName, [&](const QString &t) {
                        column.caption = t;
                        changed = true;
                    });
                if (changed)
                    model->setColumns(columns);
            }
        }
        if (auto *tabs = qobject_cast<QTabWidget *>(object)) {
            for (int i = 0; i < tabs->count(); ++i) {
                // A tab page is keyed by its page widget's name plus ".Caption"; unnamed pages are
                // skipped.
                const QString page = tabs->widget(i)->objectName();
                if (!page.isEmpty())
                    apply(page + QLatin1String(".Caption"), [tabs, i](const QString &t) { tabs->setTabText(i, t); });
            }
        } else if (auto *toolBox = qobject_cast<QToolBox *>(object)) {
            for (int i = 0; i < toolBox->count(); ++i) {
                const QString page = toolBox->widget(i)->objectName();
                if (!page.isEmpty())
                    apply(page + QLatin1String(".Caption"),
                          [toolBox, i](const QString &t) { toolBox->setItemText(i, t); });
            }
        }

        const QString name = object->objectName();
        // An unnamed object has no keys of its own, though translateOwned still walks its
        // children.
        if (name.isEmpty())
            return;
        const QString caption = name + QLatin1String(".Caption");
        const QString hint = name + QLatin1String(".Hint");

        if (auto *action = qobject_cast<QAction *>(object)) {
            apply(caption, [action](const QString &t) { action->setText(t); });
            // With hintsFromCaptions the tooltip copies the caption, translated or not, without
            // mnemonic markers, and no Hint key is read.
            if (m_hintsFromCaptions)
                action->setToolTip(plainCaption(action->text()));
            else
                apply(hint, [action](const QString &t) { action->setToolTip(t); });
        } else if (auto *menu = qobject_cast<QMenu *>(object)) {
            apply(caption, [menu](const QString &t) { menu->setTitle(t); });
        } else if (auto *toolButton = qobject_cast<QToolButton *>(object)) {
            // Its text and hint follow its action when it has one.
            if (!toolButton->defaultAction())
                apply(hint, [toolButton](const QString &t) { toolButton->setToolTip(t); });
        } else if (auto *button = qobject_cast<QAbstractButton *>(object)) {
            apply(caption, [button](const QString &t) { button->setText(t); });
        } else if (auto *label = qobject_cast<QLabel *>(object)) {
            apply(caption, [label](const QString &t) { label->setText(t); });
        } else if (auto *group = qobject_cast<QGroupBox *>(object)) {
            apply(caption, [group](const QString &t) { group->setTitle(t); });
        }
    }

    void translateFields(DataSet *dataSet) const
    {
        const QString prefix = dataSet->objectName() + QLatin1Char('.');
        // An unnamed dataset gives a prefix of just ".", so its fields are left as they are.
        if (prefix.size() == 1)
            return;
        for (Field *field : dataSet->fields())
            apply(prefix + field->name(), [field](const QString &t) { field->setDisplayLabel(t); });
    }

    const Cp1251IniFile &m_texts;
    QString m_section;
    bool m_hintsFromCaptions;
};

// Does nothing for a null widget or when componentTexts gives none (Russian interface, or no
// cmpprops.lng).
void translate(QWidget *widget, const QString &sectionSuffix, bool hintsFromCaptions, bool isForm)
{
    if (!widget)
        return;
    const Cp1251IniFile *texts = componentTexts();
    if (!texts)
        return;
    // The section is the widget's objectName followed by sectionSuffix.
    const Translator translator(*texts, widget->objectName() + sectionSuffix, hintsFromCaptions);
    // Only a form takes its window title, from Form.Caption.
    if (isForm)
        translator.apply(QStringLiteral("Form.Caption"), [widget](const QString &t) { widget->setWindowTitle(t); });
    translator.translateOwned(widget);
}

} // namespace

void SetLanguageFolder(const QString &folder)
{
    state().folder = folder;
}

QString LanguageFolder()
{
    const QString &folder = state().folder;
    // With no folder set, the files are looked for beside the executable.
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void SetInterfaceLanguage(int languageId)
{
    // Only id 2 selects English; any other id leaves the interface Russian.
    state().english = languageId == 2;
}

bool InterfaceIsEnglish()
{
    return state().english;
}

void LoadMessages()
{
    LanguageState &s = state();
    // Everything is cleared first, so a reload without english.lng leaves the tables and component
    // texts empty.
    s.englishTable.clear();
    s.russianTable.clear();
    s.componentsPath.clear();
    s.components.reset();
    // The windows built below the common services (help, report preview and
    // designer) are translated like any other, once each.
    static const QMetaObject::Connection dressing =
        QObject::connect(&BuiltWindows::instance(), &BuiltWindows::built, [](QWidget *window, BuiltWindows::Kind kind) {
            // Report windows take their action hints from their captions.
            TranslateForm(window, QString(), kind == BuiltWindows::Kind::Report);
        });
    // The connection is a static, made on the first call only, so repeated loads never add a
    // second handler.
    Q_UNUSED(dressing);
    // So does the data layer's refusal of an empty required field.
    SetRequiredFieldText([](const QString &label) {
        // The field's label goes into the translated or Russian text at %1.
        return GetText(QStringLiteral("MLMSG_field_must_have_value"), QStringLiteral("Поле \"%1\" не должно быть пустым."))
            .arg(label);
    });
    const QString englishPath = filePath(QStringLiteral("english.lng"));
    // Without english.lng no language file is read; GetText then gives the Russian defaults and
    // GetMessage reports keys as not found.
    if (!QFileInfo::exists(englishPath))
        return;
    s.englishTable.fill(Cp1251IniFile(englishPath));
    s.russianTable.fill(Cp1251IniFile(filePath(QStringLiteral("russian.lng"))));
    s.componentsPath = filePath(QStringLiteral("cmpprops.lng"));
}

QString GetText(const QString &key, const QString &russianDefault)
{
    const LanguageState &s = state();
    // In Russian the caller's default is the text; russian.lng is not consulted.
    if (!s.english)
        return russianDefault;
    return s.englishTable.find(key).value_or(russianDefault);
}

QString GetMessage(const QString &key)
{
    const LanguageState &s = state();
    // Unlike GetText, both languages come from the tables, and a missing key gives a visible "not
    // found" text instead of a default.
    const MessageTable &table = s.english ? s.englishTable : s.russianTable;
    const auto found = table.find(key);
    if (!found)
        return QStringLiteral("Message \"") + key + QStringLiteral("\" not found.");
    QString text = *found;
    // A literal backslash followed by n in the file becomes a line break.
    text.replace(QLatin1String("\\n"), QLatin1String("\n"));
    return text;
}

std::optional<QString> ComponentText(const QString &section, const QString &key)
{
    const Cp1251IniFile *texts = componentTexts();
    if (!texts)
        return std::nullopt;
    // A section-less component text still goes through LanguageValueText, like widget texts.
    return Translator(*texts, section, false).text(key);
}

bool LoadToolkitTranslations()
{
    // Kept between calls so a later call first removes and deletes the translator installed
    // before.
    static QTranslator *installed = nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    // English needs no toolkit translation; removing the old one is all that is done.
    if (InterfaceIsEnglish())
        return true;
    // If loading fails, the unique_ptr frees the translator, none stays installed, and false is
    // returned.
    auto translator = std::make_unique<QTranslator>();
    // qtbase_ru holds the widgets' texts; Debian ships it in qt6-translations-l10n.
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    installed = translator.release();
    QCoreApplication::installTranslator(installed);
    return true;
}

QString LanguageValueText(const QString &value)
{
    QString key = value;
    QString tail;
    // "Save_3d" looks up "Save" and, when the English table has it, gives that text followed by
    // "...".
    if (value.endsWith(QLatin1String("_2d"))) {
        key.chop(3);
        tail = QStringLiteral(":");
    } else if (value.endsWith(QLatin1String("_3d"))) {
        key.chop(3);
        tail = QStringLiteral("...");
    }
    if (const auto english = state().englishTable.find(key))
        return *english + tail;
    // A value that is no key of the English table is returned unchanged, suffix included.
    return value;
}

void TranslateForm(QWidget *form, const QString &sectionSuffix, bool actionHintsFromCaptions)
{
    translate(form, sectionSuffix, actionHintsFromCaptions, true);
}

void TranslateFrame(QWidget *frame, const QString &sectionSuffix, bool actionHintsFromCaptions)
{
    translate(frame, sectionSuffix, actionHintsFromCaptions, false);
}

void MarkAsFrame(QWidget *frame)
{
    // Read by IsFrame when translateOwned walks a form.
    frame->setProperty(kFrameProperty, true);
}

bool IsFrame(const QObject *object)
{
    // An object without the property reads as false.
    return object->property(kFrameProperty).toBool();
}
