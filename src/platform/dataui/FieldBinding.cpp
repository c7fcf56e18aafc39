/*
 * Ties single edit controls to one field of a dataset's current row. The base class listens to the
 * dataset and refreshes the control, setting its read-only state and then calling the subclass's
 * showValue while m_updating is set. Control signals arriving in that window are ignored, so
 * showing a value never writes it back. User input goes through write or writeText into store,
 * which puts the dataset into edit, assigns the value, reports refused input through a shared
 * reporter and shows the field's value again. Each binding is a child of its control and is
 * deleted with it.
 */
#include "FieldBinding.h"

#include "platform/data/DataSet.h"
#include "platform/ui/MessageBoxApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
std::function<void(const QString &)> &reporter()
{
    // The reporter is one static for all bindings, made on first use, so setErrorReporter replaces
    // it everywhere at once.
    static std::function<void(const QString &)> report = [](const QString &message) {
        MessageBoxApp(message, QMessageBox::Ok, QMessageBox::Warning);
    };
    return report;
}
} // namespace

FieldBinding::FieldBinding(DataSet *dataSet, const QString &fieldName, QWidget *control)
    : QObject(control)
    , m_dataSet(dataSet)
    , m_fieldName(fieldName)
{
    dataSet->field(fieldName); // fails early on a wrong name
    connect(dataSet, &DataSet::currentRowChanged, this, &FieldBinding::refresh);
    connect(dataSet, &DataSet::layoutReset, this, &FieldBinding::refresh);
    connect(dataSet, &DataSet::stateChanged, this, &FieldBinding::refresh);
    // Only a change to the row being shown needs a refresh.
    connect(dataSet, &DataSet::rowChanged, this, [this](int row) {
        if (m_dataSet && row == m_dataSet->currentRow())
            refresh();
    });
}

void FieldBinding::setErrorReporter(std::function<void(const QString &)> report)
{
    reporter() = std::move(report);
}

Field *FieldBinding::field() const
{
    return m_dataSet ? m_dataSet->findField(m_fieldName) : nullptr;
}

void FieldBinding::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    refresh();
}

void FieldBinding::refresh()
{
    // The guard stops re-entry when showValue makes the control emit a signal that leads back
    // here.
    if (m_updating || !m_dataSet)
        return;
    m_updating = true;
    const Field *f = field();
    // The control is read-only when the binding is set read-only, the field is missing, read-only
    // or not a data field, or the dataset is closed or has no rows.
    applyReadOnly(m_readOnly || !f || f->isReadOnly() || f->kind() != FieldKind::Data || !m_dataSet->isActive()
                  || m_dataSet->isEmpty());
    showValue();
    m_updating = false;
}

bool FieldBinding::store(const std::function<void(Field *)> &assign)
{
    // Writes are refused while a value is being shown, so a control signal raised by showValue is
    // never stored back.
    if (m_updating || m_readOnly || !m_dataSet || !m_dataSet->isActive())
        return false;
    Field *f = field();
    m_updating = true;
    bool ok = false;
    try {
        if (!m_dataSet->isEditing())
            m_dataSet->edit();
        assign(f);
        ok = true;
    } catch (const ConversionError &error) {
        reporter()(error.message());
    } catch (const DatabaseError &error) {
        reporter()(error.message());
    } catch (const DecimalError &error) {
        reporter()(QString::fromStdString(error.what()));
    }
    m_updating = false;
    // Show the value as the field holds it: the old one when refused, else the
    // stored form of what was typed ("7,5" becomes "7,50") or what a change
    // rule made of it.
    refresh();
    return ok;
}

bool FieldBinding::write(const QVariant &value)
{
    return store([&value](Field *f) { f->setValue(value); });
}

bool FieldBinding::writeText(const QString &text)
{
    return store([&text](Field *f) { f->setText(text); });
}

// ---------------------------------------------------------------- line edit

LineEditBinding::LineEditBinding(DataSet *dataSet, const QString &fieldName, QLineEdit *edit)
    : FieldBinding(dataSet, fieldName, edit)
    , m_edit(edit)
{
    // The maximum length is set only for string fields with a positive size.
    if (field()->type() == FieldType::String && field()->size() > 0)
        edit->setMaxLength(field()->size());
    connect(edit, &QLineEdit::editingFinished, this, [this]() {
        // Leaving the edit without a change does not write, so the dataset is not put into edit
        // for nothing.
        if (!updating() && field() && m_edit->text() != field()->text())
            writeText(m_edit->text());
    });
    edit->installEventFilter(this);
    refresh();
}

void LineEditBinding::showValue()
{
    const Field *f = field();
    // Typing works on the plain form ("4125,00"); otherwise the value shows as
    // the grids and totals show it ("4 125,00", a discount of "0").
    const bool typing = m_edit->hasFocus() && !m_edit->isReadOnly();
    m_edit->setText(f ? (typing ? f->text() : f->displayText()) : QString());
}

bool LineEditBinding::eventFilter(QObject *watched, QEvent *event)
{
    // Text the user typed and has not stored yet is never replaced.
    if (watched == m_edit && !updating()) {
        // Gaining focus switches the edit to the plain form, unless typed text is waiting there.
        if (event->type() == QEvent::FocusIn && !m_edit->isReadOnly() && !m_edit->isModified())
            refresh();
        else if (event->type() == QEvent::FocusOut) // after the edit has stored what was typed
            QMetaObject::invokeMethod(this, [this]() {
                if (!m_edit->isModified())
                    refresh();
            }, Qt::QueuedConnection);
    }
    return FieldBinding::eventFilter(watched, event);
}

void LineEditBinding::applyReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

// ---------------------------------------------------------------- check box

CheckBoxBinding::CheckBoxBinding(DataSet *dataSet, const QString &fieldName, QCheckBox *box)
    : FieldBinding(dataSet, fieldName, box)
    , m_box(box)
{
    connect(box, &QCheckBox::toggled, this, [this](bool checked) {
        if (!updating())
            write(checked ? QStringLiteral("T") : QStringLiteral("F"));
    });
    refresh();
}

void CheckBoxBinding::showValue()
{
    const Field *f = field();
    m_box->setChecked(f && f->asBool());
}

void CheckBoxBinding::applyReadOnly(bool readOnly)
{
    m_box->setEnabled(!readOnly);
}

// ---------------------------------------------------------------- date edit

DateEditBinding::DateEditBinding(DataSet *dataSet, const QString &fieldName, QDateEdit *edit)
    : FieldBinding(dataSet, fieldName, edit)
    , m_edit(edit)
{
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The minimum date stands for "no date". This special text makes it show as a blank.
    edit->setSpecialValueText(QStringLiteral(" "));
    connect(edit, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (updating())
            return;
        // Choosing the minimum date writes a null value, which matches how showValue shows an
        // empty date.
        write(date == m_edit->minimumDate() ? QVariant() : QVariant(date));
    });
    refresh();
}

void DateEditBinding::showValue()
{
    const Field *f = field();
    const QDate date = f ? f->asDate() : QDate();
    m_edit->setDate(date.isValid() ? date : m_edit->minimumDate());
}

void DateEditBinding::applyReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

// ---------------------------------------------------------------- memo

MemoBinding::MemoBinding(DataSet *dataSet, const QString &fieldName, QPlainTextEdit *edit)
    : FieldBinding(dataSet, fieldName, edit)
    , m_edit(edit)
{
    connect(edit, &QPlainTextEdit::textChanged, this, [this]() {
        // Every keystroke that changes the text writes to the field, not only leaving the edit.
        if (!updating() && field() && m_edit->toPlainText() != field()->asString())
            write(m_edit->toPlainText());
    });
    refresh();
}

void MemoBinding::showValue()
{
    const Field *f = field();
    const QString text = f ? f->asString() : QString();
    // The text is set only when it differs, which avoids moving the cursor and avoids a
    // textChanged signal for nothing.
    if (m_edit->toPlainText() != text)
        m_edit->setPlainText(text);
}

void MemoBinding::applyReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

// ---------------------------------------------------------------- lookup combo

LookupComboBinding::LookupComboBinding(DataSet *dataSet, const QString &fieldName, QComboBox *combo,
                                       DataSet *list, const QString &keyField, const QString &listField)
    : FieldBinding(dataSet, fieldName, combo)
    , m_combo(combo)
    , m_list(list)
    , m_keyField(keyField)
    , m_listField(listField)
{
    list->field(keyField);
    list->field(listField);
    connect(list, &DataSet::layoutReset, this, [this]() { fill(); refresh(); });
    connect(list, &DataSet::rowChanged, this, [this]() { fill(); refresh(); });
    connect(list, &DataSet::rowInserted, this, [this]() { fill(); refresh(); });
    connect(list, &DataSet::rowRemoved, this, [this]() { fill(); refresh(); });
    connect(combo, &QComboBox::activated, this, [this](int index) {
        if (!updating() && index >= 0)
            write(m_combo->itemData(index));
    });
    fill();
    refresh();
}

void LookupComboBinding::fill()
{
    // Clearing and filling the combo change its current index. Signals are blocked meanwhile, and
    // the earlier blocked state is restored afterwards.
    const bool blocked = m_combo->blockSignals(true);
    m_combo->clear();
    if (m_list && m_list->isActive()) {
        const Field *key = m_list->field(m_keyField);
        const Field *text = m_list->field(m_listField);
        for (int row = 0; row < m_list->rowCount(); ++row)
            m_combo->addItem(m_list->displayTextAt(row, text), m_list->valueAt(row, key));
    }
    m_combo->blockSignals(blocked);
}

void LookupComboBinding::showValue()
{
    const Field *f = field();
    int index = -1;
    if (f && !f->isNull()) {
        const QString key = f->asString();
        for (int i = 0; i < m_combo->count(); ++i)
            if (m_combo->itemData(i).toString() == key)
                index = i;
    }
    // Only activated triggers a write, and it comes from user choices, so this selection is never
    // written back.
    m_combo->setCurrentIndex(index);
}

void LookupComboBinding::applyReadOnly(bool readOnly)
{
    m_combo->setEnabled(!readOnly);
}

void CommitTypedText(QWidget *window)
{
    const QList<QLineEdit *> edits = window->findChildren<QLineEdit *>();
    for (QLineEdit *edit : edits)
        if (edit->isModified()) {
            // The flag is cleared first, so a second call does not commit the same text again. The
            // emitted signal runs the handler of the edit's binding, if it has one.
            edit->setModified(false);
            emit edit->editingFinished();
        }
}

DataSet *FieldBinding::dataSet() const
{
    return m_dataSet;
}
