#pragma once

#include "RecordSave.h"

#include <QDialog>

class DataSet;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The base of the record dialogs: edits one record of a dataset handed to it,
// new or existing. Subclasses put their controls into the main panel (the
// add... helpers bind a control to a field in one call) and override check()
// to refuse a record before it is stored.
//
// Save stores the record at once; a refused record keeps the dialog open
// with what the user entered. Any way of closing other than a successful
// save cancels the pending edit.
class TfrmNewItem : public QDialog
{
    Q_OBJECT
public:
    // The caller normally appends (new) or edits (existing) before showing;
    // otherwise showing appends a new record or edits the current one.
    TfrmNewItem(DataSet &dataSet, bool isNew, QWidget *parent = nullptr);

    DataSet &dataSet() const { return m_dataSet; }
    bool isNewRecord() const { return m_isNew; }
    void setNewRecord(bool isNew) { m_isNew = isNew; }
    // The ID of the record stored by the last successful save; -1 before.
    int savedId() const { return m_savedId; }

    // Enter in an edit moves to the next control (the workstation setting
    // IF_GotoEnter); off unless set.
    void setEnterMovesFocus(bool on) { m_enterMovesFocus = on; }

    // The label above the controls naming what is edited ("Контрагент").
    void setItemTitle(const QString &title);

    // The panel for the record's controls, laid out as a form.
    QWidget *mainPanel() const { return m_panel; }
    QFormLayout *formLayout() const { return m_form; }
    void addRow(const QString &caption, QWidget *control);
    // A control bound to a field of the dataset, added as a row with caption;
    // named "ed", "chb" or "cb" followed by the field name.
    QLineEdit *addLineEdit(const QString &caption, const QString &fieldName);
    QCheckBox *addCheckBox(const QString &caption, const QString &fieldName);
    QComboBox *addLookupCombo(const QString &caption, const QString &fieldName, DataSet *list,
                              const QString &keyField, const QString &listField);

    QPushButton *btnOk() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }

public slots:
    void done(int result) override;

signals:
    // The record was not stored (after the user was told why).
    void saveRefused(const QString &message);

protected:
    // Stores the record; a dialog that stores more than one dataset with it
    // (all or nothing) overrides this.
    virtual RecordSaveResult store();

    // The dialog's own checks before storing; false keeps the dialog open (the
    // override tells the user why).
    virtual bool check();

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void save();
    void prepareRecord();
    void watchEnterKeys();
    void focusFirstControl();
    void putButtonsLastInTabOrder();
    void takeFocusedInput();

    DataSet &m_dataSet;
    bool m_isNew;
    bool m_enterMovesFocus = false;
    int m_savedId = -1;
    bool m_translated = false;
    QLabel *m_itemTitle = nullptr;
    QWidget *m_panel = nullptr;
    QFormLayout *m_form = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
