#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class DataSet;
class QWidget;

// A record dialog's required values: the caption the user sees and the field
// that must hold a value.
using RequiredField = QPair<QString, QString>;

// The captions of the required fields that are blank in the current row, in
// the order given. Blank is no value or only spaces.
QStringList BlankRequiredFields(const DataSet &dataSet, const QList<RequiredField> &required);

// "Заполните поля:" and one line per caption; empty for no captions.
QString FillInFieldsMessage(const QStringList &captions);

// Checks the required fields and, when some are blank, tells the user which
// (over parent). True when all hold a value.
bool CheckRequiredFields(const DataSet &dataSet, const QList<RequiredField> &required, QWidget *parent);
