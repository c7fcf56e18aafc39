#pragma once

#include <QComboBox>
#include <QPointer>

class DataSet;
class Field;
class QLineEdit;

// An integer field of one dataset chosen by name among the records of another (the
// list). The box lists ListField of every list record with its KeyField; the choice is
// written back when the box is left (or at once with UpdateDataImmediately). A typed
// text that matches no item clears the field.
class TDBComboBoxMy : public QComboBox
{
    Q_OBJECT
public:
    explicit TDBComboBoxMy(QWidget *parent = nullptr);

    void setDataSource(DataSet *dataSet, const QString &dataField);
    void setListSource(DataSet *list, const QString &keyField, const QString &listField);
    void setListField(const QString &listField); // refills
    void setUpdateDataImmediately(bool on) { m_updateImmediately = on; }
    bool updateDataImmediately() const { return m_updateImmediately; }
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    // Shows the bound value and the chosen item in a disabled box below the control.
    void setDebugFlag(bool on);

    void fillItems();
    void showFieldValue();
    // Writes the choice into the field; throws what the field or dataset throws.
    void updateRecord();

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Field *field() const;
    void updateEnabled();
    void userChanged();
    void placeDebugBox();

    QPointer<DataSet> m_dataSet;
    QString m_dataField;
    QPointer<DataSet> m_list;
    QString m_keyField;
    QString m_listField;
    bool m_updateImmediately = false;
    bool m_readOnly = false;
    bool m_writing = false;
    bool m_filling = false;
    bool m_modified = false;
    QList<QMetaObject::Connection> m_dataLinks;
    QList<QMetaObject::Connection> m_listLinks;
    QPointer<QLineEdit> m_debugBox;
};
