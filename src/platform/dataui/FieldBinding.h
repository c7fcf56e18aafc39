#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class DataSet;
class Field;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Keeps one control in step with one field of a dataset's current row: the
// control shows the value whenever the row or the value changes, and what the
// user enters goes into the field (the dataset is put into edit first). Text
// the field refuses is reported and the control shows the old value again.
class FieldBinding : public QObject
{
    Q_OBJECT
public:
    FieldBinding(DataSet *dataSet, const QString &fieldName, QWidget *control);

    Field *field() const;
    DataSet *dataSet() const;
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    // Where refused input is reported (a message box unless replaced).
    static void setErrorReporter(std::function<void(const QString &)> reporter);

protected:
    virtual void showValue() = 0;
    virtual void applyReadOnly(bool readOnly) = 0;
    // Writes a value (or typed text) to the field; false when refused.
    bool write(const QVariant &value);
    bool writeText(const QString &text);
    bool updating() const { return m_updating; }
    void refresh();

private:
    bool store(const std::function<void(Field *)> &assign);

    QPointer<DataSet> m_dataSet;
    QString m_fieldName;
    bool m_readOnly = false;
    bool m_updating = false;
};

class LineEditBinding : public FieldBinding
{
    Q_OBJECT
public:
    LineEditBinding(DataSet *dataSet, const QString &fieldName, QLineEdit *edit);

protected:
    void showValue() override;
    void applyReadOnly(bool readOnly) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_edit;
};

// A 'T'/'F' flag on a check box.
class CheckBoxBinding : public FieldBinding
{
    Q_OBJECT
public:
    CheckBoxBinding(DataSet *dataSet, const QString &fieldName, QCheckBox *box);

protected:
    void showValue() override;
    void applyReadOnly(bool readOnly) override;

private:
    QCheckBox *m_box;
};

// A date; an empty value shows the edit's minimum date as blank.
class DateEditBinding : public FieldBinding
{
    Q_OBJECT
public:
    DateEditBinding(DataSet *dataSet, const QString &fieldName, QDateEdit *edit);

protected:
    void showValue() override;
    void applyReadOnly(bool readOnly) override;

private:
    QDateEdit *m_edit;
};

class MemoBinding : public FieldBinding
{
    Q_OBJECT
public:
    MemoBinding(DataSet *dataSet, const QString &fieldName, QPlainTextEdit *edit);

protected:
    void showValue() override;
    void applyReadOnly(bool readOnly) override;

private:
    QPlainTextEdit *m_edit;
};

// A key field chosen by name from a list dataset: the combo lists listField of
// every row of the list, and the chosen row's keyField goes into the field.
class LookupComboBinding : public FieldBinding
{
    Q_OBJECT
public:
    LookupComboBinding(DataSet *dataSet, const QString &fieldName, QComboBox *combo, DataSet *list,
                       const QString &keyField, const QString &listField);

protected:
    void showValue() override;
    void applyReadOnly(bool readOnly) override;

private:
    void fill();

    QComboBox *m_combo;
    QPointer<DataSet> m_list;
    QString m_keyField;
    QString m_listField;
};

// Text typed into a window's line edits and not yet confirmed goes into the
// bound fields, as if each edit had been left (before checks and saving).
void CommitTypedText(QWidget *window);
