/*
 * Binds a combo box to an integer field of one dataset while its items come from another.
 * fillItems copies the list's display text and key per row, showFieldValue selects the item whose
 * key equals the field, and updateRecord writes the chosen key, or null, back. m_filling keeps
 * changes made by code from counting as user edits, and m_writing keeps the box from reloading the
 * field while it writes it. Writing happens on focus loss, or on each user change with immediate
 * update.
 */
#include "TDBComboBoxMy.h"

#include "platform/data/DataSet.h"

#include <QKeyEvent>
#include <QLineEdit>

TDBComboBoxMy::TDBComboBoxMy(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Picking an item and typing text both end in userChanged.
    connect(this, &QComboBox::currentIndexChanged, this, &TDBComboBoxMy::userChanged);
    connect(this, &QComboBox::editTextChanged, this, &TDBComboBoxMy::userChanged);
    updateEnabled();
}

Field *TDBComboBoxMy::field() const
{
    return m_dataSet && m_dataSet->isActive() && !m_dataField.isEmpty() ? m_dataSet->findField(m_dataField) : nullptr;
}

void TDBComboBoxMy::setDataSource(DataSet *dataSet, const QString &dataField)
{
    for (const auto &link : std::as_const(m_dataLinks))
        disconnect(link);
    m_dataLinks.clear();
    m_dataSet = dataSet;
    m_dataField = dataField;
    if (dataSet) {
        // While the box writes, the echo of its own write only updates the enabled state, so the
        // typed text is not replaced.
        auto refresh = [this]() { updateEnabled(); if (!m_writing) showFieldValue(); };
        m_dataLinks << connect(dataSet, &DataSet::currentRowChanged, this, refresh)
                    << connect(dataSet, &DataSet::layoutReset, this, refresh)
                    << connect(dataSet, &DataSet::rowChanged, this, refresh)
                    << connect(dataSet, &DataSet::stateChanged, this, refresh)
                    << connect(dataSet, &DataSet::fieldValueChanged, this, [this, refresh](Field *changed) {
                           // Only a change of the bound field, its name compared without case,
                           // refreshes the box.
                           if (changed && changed->name().compare(m_dataField, Qt::CaseInsensitive) == 0)
                               refresh();
                       });
    }
    updateEnabled();
    showFieldValue();
}

void TDBComboBoxMy::setListSource(DataSet *list, const QString &keyField, const QString &listField)
{
    for (const auto &link : std::as_const(m_listLinks))
        disconnect(link);
    m_listLinks.clear();
    m_list = list;
    m_keyField = keyField;
    m_listField = listField;
    if (list) {
        // Only the list's opening and closing matter: the items are a snapshot.
        m_listLinks << connect(list, &DataSet::stateChanged, this, [this](DataSet::State state) {
            // Closing the list drops the items; any other state fills them only when there are
            // none, so changes to an open list do not refill.
            if (state == DataSet::State::Inactive) {
                m_filling = true;
                clear();
                clearEditText();
                m_filling = false;
            } else if (count() == 0) {
                fillItems();
            }
        });
    }
    fillItems();
}

void TDBComboBoxMy::setListField(const QString &listField)
{
    m_listField = listField;
    fillItems();
}

void TDBComboBoxMy::fillItems()
{
    m_filling = true;
    clear();
    if (m_list && m_list->isActive() && !m_listField.isEmpty() && !m_keyField.isEmpty()) {
        const Field *key = m_list->field(m_keyField);
        const Field *text = m_list->field(m_listField);
        for (int row = 0; row < m_list->rowCount(); ++row)
            addItem(m_list->displayTextAt(row, text), m_list->valueAt(row, key).toInt());
    }
    m_filling = false;
    showFieldValue();
}

void TDBComboBoxMy::showFieldValue()
{
    m_filling = true;
    const Field *f = field();
    // No field, a null value or no current row gives index -1 and an empty text.
    const int index = f && !f->isNull() && m_dataSet->currentRow() >= 0 ? findData(f->asInteger()) : -1;
    setCurrentIndex(index);
    if (index < 0)
        setEditText(QString());
    // The shown value counts as unchanged until the user edits again.
    m_modified = false;
    m_filling = false;
    if (m_debugBox)
        m_debugBox->setText(QStringLiteral("%1 / %2").arg(f && !f->isNull() ? f->asString() : QStringLiteral("NULL"),
                                                          currentText()));
}

void TDBComboBoxMy::updateEnabled()
{
    const Field *f = field();
    // Disabled when no field resolves (no dataset, inactive dataset, empty name) or the field is
    // read-only; m_readOnly only makes the text read-only and blocks writes in userChanged.
    setEnabled(f && !f->isReadOnly());
    if (lineEdit())
        lineEdit()->setReadOnly(m_readOnly);
}

void TDBComboBoxMy::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    updateEnabled();
}

void TDBComboBoxMy::userChanged()
{
    if (m_filling || m_writing || m_readOnly || !field())
        return;
    m_modified = true;
    if (m_updateImmediately)
        updateRecord();
}

void TDBComboBoxMy::updateRecord()
{
    Field *f = field();
    // Only numeric fields are written, and only after a user change.
    if (!f || !m_modified || !f->isNumeric())
        return;
    m_writing = true;
    try {
        if (!m_dataSet->isEditing())
            m_dataSet->edit();
        const int index = currentIndex();
        // The typed text must equal the current item's text ignoring case: typing "кг" with the
        // item "КГ" current writes its key, typing "к" writes null.
        if (index >= 0 && currentText().toUpper() == itemText(index).toUpper())
            f->setValue(itemData(index));
        else
            f->setValue(QVariant());
    } catch (...) {
        // The flag is reset before rethrowing, so later refreshes and user changes are not
        // ignored.
        m_writing = false;
        throw;
    }
    m_writing = false;
    m_modified = false;
}

void TDBComboBoxMy::focusOutEvent(QFocusEvent *event)
{
    try {
        updateRecord();
    } catch (...) {
        // Focus returns to the box when the write fails, so the user can correct the choice.
        setFocus();
        throw;
    }
    QComboBox::focusOutEvent(event);
}

void TDBComboBoxMy::keyPressEvent(QKeyEvent *event)
{
    // Escape undoes an unwritten change by showing the field's value again and selecting the text.
    if (event->key() == Qt::Key_Escape && m_modified) {
        showFieldValue();
        if (lineEdit())
            lineEdit()->selectAll();
        event->accept();
        return;
    }
    // Arrow keys would change the choice, so they are swallowed when nothing can be written.
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && (m_readOnly || !field())) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TDBComboBoxMy::setDebugFlag(bool on)
{
    // The debug box is a sibling under the same parent, placed 4 pixels below the control; without
    // a parent none is made.
    if (on && !m_debugBox && parentWidget()) {
        m_debugBox = new QLineEdit(parentWidget());
        m_debugBox->setEnabled(false);
        placeDebugBox();
        m_debugBox->show();
        showFieldValue();
    } else if (!on && m_debugBox) {
        delete m_debugBox;
    }
}

void TDBComboBoxMy::placeDebugBox()
{
    if (m_debugBox)
        m_debugBox->setGeometry(x(), y() + height() + 4, width(), height());
}

void TDBComboBoxMy::moveEvent(QMoveEvent *event)
{
    QComboBox::moveEvent(event);
    placeDebugBox();
}

void TDBComboBoxMy::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    placeDebugBox();
}
