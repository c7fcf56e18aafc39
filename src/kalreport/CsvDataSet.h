#pragma once

#include <QString>

class DataSet;

// Fills an in-memory dataset from a CSV file (UTF-8, first line the column
// names, ';' or ',' between fields, '"' quoting). A column whose every value
// is a whole number becomes an integer field, a decimal number (point or
// comma) an exact decimal with the longest scale found, a date (dd.MM.yyyy or
// yyyy-MM-dd) a date field, anything else text. Empty fields are NULL.
// Throws ReportError naming the file and the line.
void loadCsvDataSet(const QString &path, DataSet &dataSet);
