#pragma once

#include <QStringList>

// Every SQL text the goods pickers and lists send (the shared goods lists are
// the session's TDMNomenk), in one place so that a test prepares each
// against a fresh database. Parameters are named.
namespace CatalogueStatements {

// The goods groups as a tree (ID, PARENT_ID), by level and name.
QString groupTree();
// The goods of one group (:PAR_GR), by article.
QString goodsOfGroup();
// The storage places of one warehouse (:SKLAD_ID) and the roots, with their
// full addresses and names, as the place picker shows them.
QString placesOfWarehouse();
// All the texts above, the stock list's, the goods card's, and the goods search with every
// criterion on.
QStringList all();

} // namespace CatalogueStatements
