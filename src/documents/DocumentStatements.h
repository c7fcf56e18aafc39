#pragma once

#include <QStringList>

// Every SQL text the documents send, in one place so that a test prepares
// each against a fresh database. Parameters are named (":ID").
namespace DocumentStatements {

// One document's header, goods lines and component lines for the editor.
QString header();
QString lines();
QString components();
// The header of a document another one is made from, with its kind's name.
QString sourceHeader();
QString kindOf();
QString forDeleting();
QString placeAndDate();
QString deleteDocument();

QString users();
QString periodDates();
QString periodState();
// Holds the period while a document's number is drawn.
QString lockPeriod();
// A new document belongs to the connection that made it until its first save.
QString markDraft();
QString clearDraft();

// A receipt remembers the supplier (and the price) of its goods.
QString rememberSupplier();
QString rememberSupplierAndPrice();
QString assemblyComposition();
// The stock a line may take, per goods, unit and parameters, or also per serial.
QString stockRowsOfGoods();
// A document's goods lines as the write-off control weighs them.
QString linesToWriteOff();

// All the texts above, and the built ones (journal, goods in documents) in
// their variants.
QStringList all();

} // namespace DocumentStatements
