/*
 * Edits one dataset record in a form dialog, which subclasses fill through addRow and the add
 * helpers that bind each control to a field. Each show translates the form once, sets the title
 * and puts the dataset into append or edit mode. It also hooks Enter on the edits and combos and
 * moves the buttons after the record's controls in tab order. Save pushes the focused edit's text,
 * then runs check and store; done discards any edit still pending.
 */
#include "TfrmNewItem.h"

#include "Language.h"
#include "RecordSave.h"
#include "platform/data/DataSet.h"
#include "platform/dataui/FieldBinding.h"
#include "platform/ui/MessageBoxApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmNewItem::TfrmNewItem(DataSet &dataSet, bool isNew, QWidget *parent)
    : QDialog(parent)
    , m_dataSet(dataSet)
    , m_isNew(isNew)
{
    setObjectName(QStringLiteral("frmNewItem"));
    m_itemTitle = new QLabel(this);
    m_itemTitle->setObjectName(QStringLiteral("lbItem"));
    QFont bold = m_itemTitle->font();
    bold.setBold(true);
    m_itemTitle->setFont(bold);
    m_itemTitle->setVisible(false);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("PanelMain"));
    m_form = new QFormLayout(m_panel);

    m_ok = new QPushButton(QStringLiteral("Сохранить"), this);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Отмена"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_itemTitle);
    layout->addWidget(m_panel, 1);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &TfrmNewItem::save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmNewItem::setItemTitle(const QString &title)
{
    m_itemTitle->setText(title);
    m_itemTitle->setVisible(!title.isEmpty());
}

void TfrmNewItem::addRow(const QString &caption, QWidget *control)
{
    // Reparented to the panel so that the focus-chain walks, which test m_panel->isAncestorOf,
    // count this control.
    control->setParent(m_panel);
    m_form->addRow(caption, control);
    // The label is named after its control, "lb" for the control's prefix
    // (edName gives lbName), so that the translation finds it.
    const QString name = control->objectName();
    // Counts the leading lowercase letters: "edName" gives 2, so the label becomes "lbName". A
    // name with no capital letter, or an empty name, leaves the label unnamed.
    qsizetype prefix = 0;
    while (prefix < name.size() && name.at(prefix).isLower())
        ++prefix;
    QWidget *label = m_form->labelForField(control);
    if (label && prefix < name.size())
        label->setObjectName(QStringLiteral("lb") + name.mid(prefix));
}

QLineEdit *TfrmNewItem::addLineEdit(const QString &caption, const QString &fieldName)
{
    auto *edit = new QLineEdit(m_panel);
    edit->setObjectName(QStringLiteral("ed") + fieldName);
    new LineEditBinding(&m_dataSet, fieldName, edit);
    addRow(caption, edit);
    return edit;
}

QCheckBox *TfrmNewItem::addCheckBox(const QString &caption, const QString &fieldName)
{
    auto *box = new QCheckBox(caption, m_panel);
    box->setObjectName(QStringLiteral("chb") + fieldName);
    new CheckBoxBinding(&m_dataSet, fieldName, box);
    // The check box carries its own caption, so its row has no label to rename and addRow is not
    // used.
    m_form->addRow(QString(), box);
    return box;
}

QComboBox *TfrmNewItem::addLookupCombo(const QString &caption, const QString &fieldName, DataSet *list,
                                       const QString &keyField, const QString &listField)
{
    auto *combo = new QComboBox(m_panel);
    combo->setObjectName(QStringLiteral("cb") + fieldName);
    new LookupComboBinding(&m_dataSet, fieldName, combo, list, keyField, listField);
    addRow(caption, combo);
    return combo;
}

bool TfrmNewItem::check()
{
    return true;
}

RecordSaveResult TfrmNewItem::store()
{
    return SaveEditedRecord(m_dataSet);
}

void TfrmNewItem::showEvent(QShowEvent *event)
{
    // Translated on the first show, once the dialog's own name is set; the
    // title below comes from the messages.
    if (!m_translated) {
        m_translated = true;
        TranslateForm(this);
    }
    setWindowTitle(m_isNew ? GetText(QStringLiteral("MLMSG_new_record"), QStringLiteral("Новая запись"))
                           : GetText(QStringLiteral("MLMSG_edit_record"), QStringLiteral("Редактирование записи")));
    // Reset on every show, so savedId reports only a save made during this showing.
    m_savedId = -1;
    prepareRecord();
    watchEnterKeys();
    putButtonsLastInTabOrder();
    QDialog::showEvent(event);
    // Only a new record gets the focus on its first control; an existing one keeps the default
    // focus.
    if (m_isNew)
        focusFirstControl();
}

void TfrmNewItem::prepareRecord()
{
    try {
        // A new record is appended unless the caller already did so. An existing one is put into
        // edit only from browse on a non-empty dataset, so a record already in edit is left as it
        // is.
        if (m_isNew && m_dataSet.state() != DataSet::State::Insert)
            m_dataSet.append();
        else if (!m_isNew && m_dataSet.state() == DataSet::State::Browse && !m_dataSet.isEmpty())
            m_dataSet.edit();
    } catch (const DatabaseError &error) {
        // A failure is reported, and the dialog still opens.
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
    }
}

// Subclasses add controls after construction, so the handler is attached on show.
void TfrmNewItem::watchEnterKeys()
{
    const auto edits = findChildren<QLineEdit *>();
    for (QLineEdit *edit : edits)
        edit->installEventFilter(this);
    const auto combos = findChildren<QComboBox *>();
    for (QComboBox *combo : combos)
        combo->installEventFilter(this);
}

// Controls are added after the buttons were made; the user still tabs
// through the record first.
void TfrmNewItem::putButtonsLastInTabOrder()
{
    QWidget *last = nullptr;
    // Walks the dialog's focus chain once, stopping when it returns to the dialog; the last
    // tab-focusable widget inside the panel wins.
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (m_panel->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            last = w;
    if (!last)
        return;
    // With panel controls A then B, the tab order becomes A, B, Save, Cancel.
    setTabOrder(last, m_ok);
    setTabOrder(m_ok, m_cancel);
}

void TfrmNewItem::focusFirstControl()
{
    // The first control of the panel in tab order.
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        // Disabled, hidden and non-tabbable controls are skipped, so the focus lands on the first
        // control the user can tab to.
        if (m_panel->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool TfrmNewItem::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_enterMovesFocus) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only a bare Enter moves on. The keypad flag is masked out so both Enter keys work, and
        // Enter with Shift, Ctrl or Alt reaches the control.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A line edit hands its text to the field when it loses the focus; Save
// takes it even when the focus has not moved.
void TfrmNewItem::takeFocusedInput()
{
    if (auto *edit = qobject_cast<QLineEdit *>(focusWidget()))
        emit edit->editingFinished();
}

void TfrmNewItem::save()
{
    takeFocusedInput();
    if (!check())
        return;
    RecordSaveResult result;
    try {
        result = store();
    } catch (const DatabaseError &error) { // could not even go back into edit
        result.error = error.message();
    }
    if (!result.saved) {
        MessageBoxApp(result.error, QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
        emit saveRefused(result.error);
        return;
    }
    // The ID is kept before accept, because accept runs done, which cancels any edit still
    // pending.
    m_savedId = result.id;
    accept();
}

void TfrmNewItem::done(int result)
{
    // Save, Cancel, Escape and the window's close button all end here, so a pending append or edit
    // is cancelled unless the dataset is inactive or no longer editing.
    if (m_dataSet.isActive() && m_dataSet.isEditing())
        m_dataSet.cancel();
    QDialog::done(result);
}
