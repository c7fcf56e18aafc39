#pragma once

#include <QString>
#include <optional>

class QObject;
class QWidget;

// Interface language. The interface is Russian as built; with English chosen
// (workstation setting LG_LanguageId = 2) messages and window texts come from
// the language files in the program folder:
//   english.lng, russian.lng  section [MLMSG]: message key = text
//   cmpprops.lng              one section per window or frame: Form.Caption,
//                             <control>.Caption, <control>.Hint,
//                             <dataset>.<field> (column captions)
// A missing file is no error: nothing is translated and messages say so.

// The folder holding the language files; empty means the program folder.
void SetLanguageFolder(const QString &folder);
QString LanguageFolder();

// 2 selects English, anything else Russian. Takes effect for the texts fetched
// and the windows translated afterwards.
void SetInterfaceLanguage(int languageId);
bool InterfaceIsEnglish();

// Reads the message tables (English and Russian) when english.lng exists; clears
// them otherwise. Called once at start, before any window asks for a text.
void LoadMessages();

// The Russian default, unless the interface is English and english.lng has the
// key. russian.lng is never consulted: the default is the Russian text.
QString GetText(const QString &key, const QString &russianDefault);

// The message of the interface language (russian.lng for Russian), with every
// "\n" pair of characters made a line break; a "not found" text when absent.
QString GetMessage(const QString &key);

// The text a cmpprops.lng value stands for: the English message when the value,
// less a trailing "_2d" (adds ":") or "_3d" (adds "..."), is a message key;
// otherwise the value itself.
QString LanguageValueText(const QString &value);

// The text of key in a cmpprops.lng section, the value rule above applied;
// nothing unless the interface is English and the section has the key. For
// texts that no control holds (the program's name, grid column titles).
std::optional<QString> ComponentText(const QString &section, const QString &key);

// The toolkit's own texts (standard buttons, file dialogs, context menus) in
// the interface language: Russian from the system's Qt translations, English
// as built. Replaces what an earlier call installed; false when the Russian
// translations are not installed.
bool LoadToolkitTranslations();

// Translates a window or a frame from its cmpprops.lng section, named after its
// objectName followed by sectionSuffix. Reached are the objects the window owns
// (labels, buttons, check boxes, radio buttons, group boxes, tab pages, tool
// buttons, actions and menus, datasets), not those inside frames it holds:
// frames translate themselves. With actionHintsFromCaptions each action's hint
// becomes its (translated) caption instead of its own .Hint value.
// Does nothing unless the interface is English and cmpprops.lng exists.
void TranslateForm(QWidget *form, const QString &sectionSuffix = QString(), bool actionHintsFromCaptions = false);
void TranslateFrame(QWidget *frame, const QString &sectionSuffix = QString(), bool actionHintsFromCaptions = false);

// Marks a widget as a frame: a window's translation leaves it and its contents
// to the frame's own TranslateFrame.
void MarkAsFrame(QWidget *frame);
bool IsFrame(const QObject *object);
