/*
  KALMIRA database: interface metadata in Russian (_RUS) and English (_ENG).
  MTBOOK      reference books 1..10 (the number is also the right number of DOSTUPBOOKS);
  MTCOLUMN    dataset fields of the books configured from metadata (2, 3, 4, 6, 7, 8, 9);
              NAME_* is the field's display label, which also names the field in the
              "Field '...' must have a value" messages the clients explain;
  MTDOCTYPE   document kinds 1..31 (names shown in the journal);
  MTJOURNAL   journals;
  MTREPORT    reports 1..21 (the number is also the right number of DOSTUPREPORTS).
  Run before any user is created: a new user's rights rows are made from MTBOOK and MTREPORT.
*/

/* TYP: 'F' flat book, 'T' tree book with a group table, 'C' book of fixed categories,
   'A' self-tree book (the record table is its own tree), 'U' users book. */
INSERT INTO MTBOOK (ID, NAME_RUS, NAME_ENG, TYP, TABNAME, TABNAMEG, QUERY, NAMEITEM_RUS, NAMEITEM_ENG,
                    NAMEITEMPL_RUS, NAMEITEMPL_ENG, PROGNAME, CDSLUAR, PN_GETBOOKID, ACTIVEFLAG, ORDERNUM)
  VALUES (1, 'Справочник товаров', 'Goods', 'T', 'TOVAR', 'TOVARGR',
          NULL,
          'Товар', 'Goods item', 'Товары', 'Goods', 'Tovar', 'cdsTovarLU,cdsTovarGrLU', '', 'T', 1);
INSERT INTO MTBOOK (ID, NAME_RUS, NAME_ENG, TYP, TABNAME, TABNAMEG, QUERY, NAMEITEM_RUS, NAMEITEM_ENG,
                    NAMEITEMPL_RUS, NAMEITEMPL_ENG, PROGNAME, CDSLUAR, PN_GETBOOKID, ACTIVEFLAG, ORDERNUM)
  VALUES (2, 'Справочник единиц измерения', 'Units of measure', 'F', 'EDIZM', NULL,
          'SELECT * FROM EDIZM
ORDER BY ID',
          'Единица измерения', 'Unit of measure', 'Единицы измерения', 'Units of measure', 'Edizm', 'cdsEdizmLU', '', 'T', 2);
INSERT INTO MTBOOK (ID, NAME_RUS, NAME_ENG, TYP, TABNAME, TABNAMEG, QUERY, NAMEITEM_RUS, NAMEITEM_ENG,
                    NAMEITEMPL_RUS, NAMEITEMPL_ENG, PROGNAME, CDSLUAR, PN_GETBOOKID, ACTIVEFLAG, ORDERNUM)
  VALUES (3, 'Справочник параметров товаров', 'Goods parameters', 'C', 'PARAM', 'PARAMGR',
          'SELECT ID, PAR_ID, NAME, GR_ID, SLUG FROM PARAM
WHERE (GR_ID=:PAR_GR OR -1=:PAR_GR) AND SLUG=''F''
ORDER BY PAR_ID',
          'Параметр товара', 'Goods parameter', 'Параметры товаров', 'Goods parameters', 'Param', 'cdsParamLU,cdsParam1LU,cdsParam2LU,cdsParam3LU,cdsParam4LU,cdsParamGrLU', 'GET_PARAM_ID', 'T', 3);
INSERT INTO MTBOOK (ID, NAME_RUS, NAME_ENG, TYP, TABNAME, TABNAMEG, QUERY, NAMEITEM_RUS, NAMEITEM_ENG,
                    NAMEITEMPL_RUS, NAMEITEMPL_ENG, PROGNAME, CDSLUAR, PN_GETBOOKID, ACTIVEFLAG, ORDERNUM)
  VALUES (4, 'Справочник мест хранения', 'Storage places', 'A', 'SLOCAT', 'SLOCAT',
          'SELECT ID, LID, NAME, SLUG, REALIZ_ID, MOL_ID, SKLADFLAG, PARENT_ID, LEVELI FROM SLOCAT
WHERE (PARENT_ID=:PAR_GR OR -1=:PAR_GR) AND SLUG=''1''
ORDER BY LEVELI, LID',
          'Место хранения', 'Storage place', 'Места хранения', 'Storage places', 'Slocat', 'cdsSkladLU,cdsSkladLU2,cdsSlocatLU', 'GET_SLOCAT_ID', 'T', 4);
INSERT INTO MTBOOK (ID, NAME_RUS, NAME_ENG, TYP, TABNAME, TABNAMEG, QUERY, NAMEITEM_RUS, NAMEITEM_ENG,
                    NAMEITEMPL_RUS, NAMEITEMPL_ENG, PROGNAME, CDSLUAR, PN_GETBOOKID, ACTIVEFLAG, ORDERNUM)
  VALUES (5, 'Справочник контрагентов', 'Counterparties', 'T', 'CAGENT', 'CAGENTGR',
          NULL,
          'Контрагент', 'Counterparty', 'Контрагенты', 'Counterparties', 'Cagent', 'cdsCagentLU,cdsPostavLU,cdsPokupLU', '', 'T', 5);
INSERT INTO MTBOOK (ID, NAME_RUS, NAME_ENG, TYP, TABNAME, TABNAMEG, QUERY, NAMEITEM_RUS, NAMEITEM_ENG,
                    NAMEITEMPL_RUS, NAMEITEMPL_ENG, PROGNAME, CDSLUAR, PN_GETBOOKID, ACTIVEFLAG, ORDERNUM)
  VALUES (6, 'Справочник сотрудников', 'Employees', 'F', 'SOTRUD', NULL,
          'SELECT ID, TABNOM, FAM, IMJ, OTC, DOLGNOST, PSER, PNUM, PDATEV, PVYDAL FROM SOTRUD WHERE SLUG<>''T''
ORDER BY TABNOM',
          'Сотрудник', 'Employee', 'Сотрудники', 'Employees', 'Sotrud', 'cdsSotrudLU', 'GET_SOTRUD_ID', 'T', 6);
INSERT INTO MTBOOK (ID, NAME_RUS, NAME_ENG, TYP, TABNAME, TABNAMEG, QUERY, NAMEITEM_RUS, NAMEITEM_ENG,
                    NAMEITEMPL_RUS, NAMEITEMPL_ENG, PROGNAME, CDSLUAR, PN_GETBOOKID, ACTIVEFLAG, ORDERNUM)
  VALUES (7, 'Справочник объектов', 'Objects', 'F', 'OBEKT', NULL,
          'SELECT ID, NAME, KINDOB_ID, ADRES, MOL_FIO, DOLGNOST, GOSNOM, COMMENT, CENTRZAT_ID FROM OBEKT WHERE SLUG<>''T''
ORDER BY ID',
          'Объект', 'Object', 'Объекты', 'Objects', 'Obekt', 'cdsObektLU', '', 'T', 7);
INSERT INTO MTBOOK (ID, NAME_RUS, NAME_ENG, TYP, TABNAME, TABNAMEG, QUERY, NAMEITEM_RUS, NAMEITEM_ENG,
                    NAMEITEMPL_RUS, NAMEITEMPL_ENG, PROGNAME, CDSLUAR, PN_GETBOOKID, ACTIVEFLAG, ORDERNUM)
  VALUES (8, 'Справочник центров затрат', 'Cost centres', 'F', 'CENTRZAT', NULL,
          'SELECT ID, NAME, NAMEOTDEL FROM CENTRZAT WHERE SLUG<>''T''
ORDER BY ID',
          'Центр затрат', 'Cost centre', 'Центры затрат', 'Cost centres', 'Centrzat', 'cdsCentrzatLU,cdsObektLU', '', 'T', 8);
INSERT INTO MTBOOK (ID, NAME_RUS, NAME_ENG, TYP, TABNAME, TABNAMEG, QUERY, NAMEITEM_RUS, NAMEITEM_ENG,
                    NAMEITEMPL_RUS, NAMEITEMPL_ENG, PROGNAME, CDSLUAR, PN_GETBOOKID, ACTIVEFLAG, ORDERNUM)
  VALUES (9, 'Справочник фирм', 'Firms', 'F', 'FIRM', NULL,
          'SELECT * FROM FIRM
ORDER BY ID',
          'Фирма', 'Firm', 'Фирмы', 'Firms', 'Firm', 'cdsFirmLU', '', 'T', 9);
INSERT INTO MTBOOK (ID, NAME_RUS, NAME_ENG, TYP, TABNAME, TABNAMEG, QUERY, NAMEITEM_RUS, NAMEITEM_ENG,
                    NAMEITEMPL_RUS, NAMEITEMPL_ENG, PROGNAME, CDSLUAR, PN_GETBOOKID, ACTIVEFLAG, ORDERNUM)
  VALUES (10, 'Справочник пользователей', 'Users', 'U', 'USERTAB', NULL,
          NULL,
          'Пользователь', 'User', 'Пользователи', 'Users', 'User', NULL, 'GET_USERTAB_ID', 'T', 10);

/* book 2 */
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (1, 'TIntegerField', 'ID', 6, NULL, 'T', 'fkData', NULL,
          NULL, NULL, NULL, 'Код', 'Code',
          'Код', 'Code', 'F', 'T', 'B', 2, NULL,
          NULL, 'T', 1);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (2, 'TStringField', 'NAME', 15, 15, 'T', 'fkData', NULL,
          NULL, NULL, NULL, 'Наименование', 'Name',
          'Наименование', 'Name', 'T', 'T', 'B', 2, NULL,
          NULL, 'T', 2);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (3, 'TStringField', 'FULLNAME', 30, 50, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Полное наименование', 'Full name',
          'Полное наименование', 'Full name', 'T', 'F', 'B', 2, NULL,
          NULL, 'T', 3);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (4, 'TStringField', 'OKEI_KOD', 10, 10, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Код ОКЕИ', 'OKEI code',
          'Код ОКЕИ', 'OKEI code', 'T', 'F', 'B', 2, NULL,
          NULL, 'T', 4);

/* book 3 */
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (5, 'TIntegerField', 'ID', 6, NULL, 'T', 'fkData', NULL,
          NULL, NULL, NULL, 'ID', 'ID',
          'ID', 'ID', 'F', 'F', 'B', 3, NULL,
          NULL, 'T', 1);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (6, 'TIntegerField', 'PAR_ID', 6, NULL, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Код', 'Code',
          'Код', 'Code', 'F', 'T', 'B', 3, NULL,
          NULL, 'T', 2);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (7, 'TStringField', 'NAME', 30, 40, 'T', 'fkData', NULL,
          NULL, NULL, NULL, 'Наименование', 'Name',
          'Наименование', 'Name', 'T', 'T', 'B', 3, NULL,
          NULL, 'T', 3);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (8, 'TIntegerField', 'GR_ID', 6, NULL, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Категория', 'Category',
          'Категория', 'Category', 'T', 'F', 'B', 3, NULL,
          NULL, 'T', 4);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (9, 'TStringField', 'SLUG', 1, 1, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Служебная', 'Special',
          'Служебная', 'Special', 'F', 'F', 'B', 3, NULL,
          NULL, 'T', 5);

/* book 4 */
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (10, 'TIntegerField', 'ID', 6, NULL, 'T', 'fkData', NULL,
          NULL, NULL, NULL, 'ID', 'ID',
          'ID', 'ID', 'F', 'F', 'B', 4, NULL,
          NULL, 'T', 1);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (11, 'TIntegerField', 'LID', 6, NULL, 'T', 'fkData', NULL,
          NULL, NULL, NULL, 'Код', 'Code',
          'Код', 'Code', 'F', 'T', 'B', 4, NULL,
          NULL, 'T', 2);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (12, 'TStringField', 'NAME', 30, 40, 'T', 'fkData', NULL,
          NULL, NULL, NULL, 'Наименование', 'Name',
          'Наименование', 'Name', 'T', 'T', 'B', 4, NULL,
          NULL, 'T', 3);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (13, 'TStringField', 'SLUG', 1, 1, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Служебная', 'Special',
          'Служебная', 'Special', 'F', 'F', 'B', 4, NULL,
          NULL, 'T', 4);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (14, 'TIntegerField', 'REALIZ_ID', 6, NULL, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Вид реализации', 'Sale price kind',
          'Вид реализации', 'Sale price kind', 'T', 'F', 'B', 4, NULL,
          NULL, 'T', 5);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (15, 'TStringField', 'REALIZ_NAME', 25, 40, 'F', 'fkLookup', 'REALIZ_ID',
          'DM.cdsKindRealiz', 'ID', 'NAME', 'Реализация', 'Sale price',
          'Реализация', 'Sale price', 'F', 'F', 'B', 4, NULL,
          NULL, 'T', 6);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (16, 'TStringField', 'REALIZNAME', 25, 40, 'F', 'fkLookup', 'REALIZ_ID',
          'DM.cdsKindRealiz', 'ID', 'NAME', 'Реализация', 'Sale price',
          'Реализация', 'Sale price', 'F', 'F', 'B', 4, NULL,
          NULL, 'T', 7);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (17, 'TIntegerField', 'MOL_ID', 6, NULL, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Мат.-отв. лицо (код)', 'Responsible person (code)',
          'Мат.-отв. лицо (код)', 'Responsible person (code)', 'T', 'F', 'B', 4, NULL,
          NULL, 'T', 8);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (18, 'TStringField', 'MOL_FIO', 30, 102, 'F', 'fkLookup', 'MOL_ID',
          'DM.cdsSotrudLU', 'ID', 'FIO', 'Мат.-отв. лицо', 'Responsible person',
          'Мат.-отв. лицо', 'Responsible person', 'F', 'F', 'B', 4, NULL,
          NULL, 'T', 9);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (19, 'TStringField', 'SKLADFLAG', 1, 1, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Склад', 'Warehouse',
          'Склад', 'Warehouse', 'F', 'F', 'B', 4, NULL,
          NULL, 'T', 10);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (20, 'TIntegerField', 'PARENT_ID', 6, NULL, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Родитель', 'Parent',
          'Родитель', 'Parent', 'F', 'F', 'B', 4, NULL,
          NULL, 'T', 11);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (21, 'TIntegerField', 'LEVELI', 4, NULL, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Уровень', 'Level',
          'Уровень', 'Level', 'F', 'T', 'B', 4, NULL,
          NULL, 'T', 12);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (22, 'TStringField', 'FULLSLADR', 40, 250, 'F', 'fkLookup', 'ID',
          'DM.cdsSlocatLU', 'ID', 'FULLSLADR', 'Полный адрес', 'Full address',
          'Полный адрес', 'Full address', 'F', 'F', 'B', 4, NULL,
          NULL, 'T', 13);

/* book 6 */
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (23, 'TIntegerField', 'ID', 6, NULL, 'T', 'fkData', NULL,
          NULL, NULL, NULL, 'Код', 'Code',
          'Код', 'Code', 'F', 'F', 'B', 6, NULL,
          NULL, 'T', 1);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (24, 'TStringField', 'TABNOM', 8, 10, 'T', 'fkData', NULL,
          NULL, NULL, NULL, 'Таб.№', 'Personnel No.',
          'Таб. номер', 'Pers. No.', 'F', 'T', 'B', 6, NULL,
          NULL, 'T', 2);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (25, 'TStringField', 'FAM', 20, 40, 'T', 'fkData', NULL,
          NULL, NULL, NULL, 'Фамилия', 'Surname',
          'Фамилия', 'Surname', 'T', 'T', 'B', 6, NULL,
          NULL, 'T', 3);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (26, 'TStringField', 'IMJ', 15, 30, 'T', 'fkData', NULL,
          NULL, NULL, NULL, 'Имя', 'First name',
          'Имя', 'First name', 'T', 'F', 'B', 6, NULL,
          NULL, 'T', 4);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (27, 'TStringField', 'OTC', 15, 30, 'T', 'fkData', NULL,
          NULL, NULL, NULL, 'Отчество', 'Patronymic',
          'Отчество', 'Patronymic', 'T', 'F', 'B', 6, NULL,
          NULL, 'T', 5);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (28, 'TStringField', 'DOLGNOST', 20, 40, 'T', 'fkData', NULL,
          NULL, NULL, NULL, 'Должность', 'Position',
          'Должность', 'Position', 'T', 'F', 'B', 6, NULL,
          NULL, 'T', 6);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (29, 'TStringField', 'PSER', 8, 10, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Паспорт серия', 'Passport series',
          'Паспорт серия', 'Passport series', 'F', 'F', 'B', 6, NULL,
          NULL, 'T', 7);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (30, 'TStringField', 'PNUM', 10, 15, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Паспорт номер', 'Passport number',
          'Паспорт номер', 'Passport number', 'F', 'F', 'B', 6, NULL,
          NULL, 'T', 8);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (31, 'TDateField', 'PDATEV', 10, NULL, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Паспорт дата выдачи', 'Passport issue date',
          'Паспорт дата выдачи', 'Passport issue date', 'F', 'F', 'B', 6, NULL,
          NULL, 'T', 9);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (32, 'TStringField', 'PVYDAL', 30, 100, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Паспорт выдал', 'Passport issued by',
          'Паспорт выдал', 'Passport issued by', 'F', 'F', 'B', 6, NULL,
          NULL, 'T', 10);

/* book 7 */
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (33, 'TIntegerField', 'ID', 6, NULL, 'T', 'fkData', NULL,
          NULL, NULL, NULL, 'Код', 'Code',
          'Код', 'Code', 'F', 'T', 'B', 7, NULL,
          NULL, 'T', 1);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (34, 'TStringField', 'NAME', 30, 60, 'T', 'fkData', NULL,
          NULL, NULL, NULL, 'Наименование', 'Name',
          'Наименование', 'Name', 'T', 'T', 'B', 7, NULL,
          NULL, 'T', 2);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (35, 'TIntegerField', 'KINDOB_ID', 4, NULL, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Тип объекта (код)', 'Object kind (code)',
          'Тип объекта (код)', 'Object kind (code)', 'T', 'F', 'B', 7, NULL,
          NULL, 'T', 3);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (36, 'TStringField', 'KINDOB_NAME', 20, 30, 'F', 'fkCalculated', NULL,
          NULL, NULL, NULL, 'Тип объекта', 'Object kind',
          'Тип объекта', 'Object kind', 'F', 'F', 'B', 7, NULL,
          NULL, 'T', 4);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (37, 'TStringField', 'ADRES', 30, 100, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Адрес', 'Address',
          'Адрес', 'Address', 'T', 'F', 'B', 7, NULL,
          NULL, 'T', 5);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (38, 'TStringField', 'MOL_FIO', 25, 60, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Мат.-отв. лицо', 'Responsible person',
          'Мат.-отв. лицо', 'Responsible person', 'T', 'F', 'B', 7, NULL,
          NULL, 'T', 6);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (39, 'TStringField', 'DOLGNOST', 20, 40, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Должность', 'Position',
          'Должность', 'Position', 'T', 'F', 'B', 7, NULL,
          NULL, 'T', 7);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (40, 'TStringField', 'GOSNOM', 10, 15, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Гос.номер', 'Registration plate',
          'Гос.номер', 'Registration plate', 'F', 'F', 'B', 7, NULL,
          NULL, 'T', 8);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (41, 'TStringField', 'COMMENT', 30, 100, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Комментарий', 'Comment',
          'Комментарий', 'Comment', 'T', 'F', 'B', 7, NULL,
          NULL, 'T', 9);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (42, 'TIntegerField', 'CENTRZAT_ID', 6, NULL, 'T', 'fkData', NULL,
          NULL, NULL, NULL, 'Центр затрат', 'Cost centre',
          'Центр затрат', 'Cost centre', 'T', 'F', 'B', 7, NULL,
          NULL, 'T', 10);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (43, 'TStringField', 'CENTRZAT_NAME', 25, 60, 'F', 'fkLookup', 'CENTRZAT_ID',
          'DM.cdsCentrzatLU', 'ID', 'NAME', 'Центр затрат (наименование)', 'Cost centre name',
          'Центр затрат', 'Cost centre', 'F', 'F', 'B', 7, NULL,
          NULL, 'T', 11);

/* book 8 */
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (44, 'TIntegerField', 'ID', 6, NULL, 'T', 'fkData', NULL,
          NULL, NULL, NULL, 'Код', 'Code',
          'Код', 'Code', 'F', 'T', 'B', 8, NULL,
          NULL, 'T', 1);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (45, 'TStringField', 'NAME', 30, 60, 'T', 'fkData', NULL,
          NULL, NULL, NULL, 'Наименование', 'Name',
          'Наименование', 'Name', 'T', 'T', 'B', 8, NULL,
          NULL, 'T', 2);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (46, 'TStringField', 'NAMEOTDEL', 30, 60, 'T', 'fkData', NULL,
          NULL, NULL, NULL, 'Наименование отдела', 'Department',
          'Наименование отдела', 'Department', 'T', 'F', 'B', 8, NULL,
          NULL, 'T', 3);

/* book 9 */
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (47, 'TIntegerField', 'ID', 6, NULL, 'T', 'fkData', NULL,
          NULL, NULL, NULL, 'Код', 'Code',
          'Код', 'Code', 'F', 'T', 'B', 9, NULL,
          NULL, 'T', 1);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (48, 'TStringField', 'NAME', 30, 100, 'T', 'fkData', NULL,
          NULL, NULL, NULL, 'Наименование', 'Name',
          'Наименование', 'Name', 'T', 'T', 'B', 9, NULL,
          NULL, 'T', 2);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (49, 'TStringField', 'ADRESFK', 30, 100, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Адрес факт.', 'Actual address',
          'Адрес факт.', 'Actual address', 'T', 'F', 'B', 9, NULL,
          NULL, 'T', 3);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (50, 'TStringField', 'ADRESUR', 30, 100, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Адрес юр.', 'Legal address',
          'Адрес юр.', 'Legal address', 'T', 'F', 'B', 9, NULL,
          NULL, 'T', 4);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (51, 'TStringField', 'TELEFON', 15, 30, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Телефон', 'Phone',
          'Телефон', 'Phone', 'T', 'F', 'B', 9, NULL,
          NULL, 'T', 5);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (52, 'TStringField', 'INN', 12, 12, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'ИНН', 'Taxpayer ID',
          'ИНН', 'Taxpayer ID', 'T', 'F', 'B', 9, NULL,
          NULL, 'T', 6);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (53, 'TStringField', 'KPP', 9, 9, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'КПП', 'Tax reg. code',
          'КПП', 'Tax reg. code', 'T', 'F', 'B', 9, NULL,
          NULL, 'T', 7);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (54, 'TStringField', 'NAME_BANK', 25, 60, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Банк', 'Bank',
          'Банк', 'Bank', 'T', 'F', 'B', 9, NULL,
          NULL, 'T', 8);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (55, 'TStringField', 'BIK', 9, 9, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'БИК', 'Bank code',
          'БИК', 'Bank code', 'T', 'F', 'B', 9, NULL,
          NULL, 'T', 9);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (56, 'TStringField', 'RSCHET', 20, 20, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Расч. счет', 'Account',
          'Расч. счет', 'Account', 'T', 'F', 'B', 9, NULL,
          NULL, 'T', 10);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (57, 'TStringField', 'KSCHET', 20, 20, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Кор. счет', 'Corr. account',
          'Кор. счет', 'Corr. account', 'T', 'F', 'B', 9, NULL,
          NULL, 'T', 11);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (58, 'TStringField', 'COMMENT', 30, 100, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Комментарий', 'Comment',
          'Комментарий', 'Comment', 'T', 'F', 'B', 9, NULL,
          NULL, 'T', 12);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (59, 'TIntegerField', 'NDSVAR', 4, NULL, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Вид НДС (код)', 'VAT kind (code)',
          'Вид НДС (код)', 'VAT kind (code)', 'T', 'F', 'B', 9, NULL,
          NULL, 'T', 13);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (60, 'TStringField', 'NDSVAR_NAME', 20, 40, 'F', 'fkLookup', 'NDSVAR',
          'DM.cdsKindNdsLU', 'ID', 'NAME', 'Вид НДС', 'VAT kind',
          'Вид НДС', 'VAT kind', 'F', 'F', 'B', 9, NULL,
          NULL, 'T', 14);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (61, 'TIntegerField', 'STAVKANDS', 6, NULL, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Ставка НДС', 'VAT rate',
          'Ставка НДС', 'VAT rate', 'T', 'F', 'B', 9, NULL,
          NULL, 'T', 15);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (62, 'TIntegerField', 'REALIZ_ID', 4, NULL, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Реализация (код)', 'Sale price kind (code)',
          'Реализация (код)', 'Sale price kind (code)', 'T', 'F', 'B', 9, NULL,
          NULL, 'T', 16);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (63, 'TStringField', 'REALIZ_NAME', 20, 40, 'F', 'fkLookup', 'REALIZ_ID',
          'DM.cdsKindRealiz', 'ID', 'NAME', 'Реализация', 'Sale price',
          'Реализация', 'Sale price', 'F', 'F', 'B', 9, NULL,
          NULL, 'T', 17);
INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,
                      LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG,
                      SHORTNAME_RUS, SHORTNAME_ENG, COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID,
                      DOCTYPE_ID, ACTIVEFLAG, ORDERNUM)
  VALUES (64, 'TStringField', 'SLUG', 1, 1, 'F', 'fkData', NULL,
          NULL, NULL, NULL, 'Служебная', 'Special',
          'Служебная', 'Special', 'F', 'F', 'B', 9, NULL,
          NULL, 'T', 18);

/* Document kinds: same IDs, OPER and OPERJ as KINDDOC; KINDZAK_ID: 1 supplier, 2 transfer,
   3 issue, 4 customer order. */
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (1, 'Приход', 'Receipt', 1, 1, NULL, 'T', 1);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (2, 'Возврат поставщику', 'Return to supplier', -1, -1, NULL, 'T', 2);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (3, 'Расход', 'Issue', -1, 1, NULL, 'T', 3);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (4, 'Возврат расхода', 'Return of issue', 1, -1, NULL, 'T', 4);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (5, 'Перемещение', 'Transfer', -1, 1, NULL, 'T', 5);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (6, 'Возврат перемещения', 'Return of transfer', 1, -1, NULL, 'T', 6);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (7, 'Ввод остатков на склад', 'Opening stock', 1, 1, NULL, 'T', 7);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (8, 'Списание остатков со склада', 'Stock write-off', -1, -1, NULL, 'T', 8);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (9, 'Реализация', 'Sale', -1, 1, NULL, 'T', 9);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (10, 'Возврат реализации', 'Sale return', 1, -1, NULL, 'T', 10);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (11, 'Приход в кассу', 'Cash receipt', 0, 1, NULL, 'T', 11);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (12, 'Расход из кассы', 'Cash payment', 0, 1, NULL, 'T', 12);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (13, 'Доверенность', 'Power of attorney', 0, 1, NULL, 'T', 13);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (14, 'Счет', 'Bill', 0, 1, NULL, 'T', 14);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (15, 'Счет-фактура', 'VAT invoice', 0, 1, NULL, 'T', 15);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (16, 'Сборка', 'Assembly', 1, 1, NULL, 'T', 16);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (17, 'Разборка', 'Disassembly', -1, 1, NULL, 'T', 17);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (18, 'Ввод остатков на объект', 'Opening balance on object', 0, 1, NULL, 'T', 18);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (19, 'Списание остатков с объекта', 'Write-off from object', 0, 1, NULL, 'T', 19);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (20, 'Ввод остатков кассы', 'Opening cash balance', 0, 1, NULL, 'T', 20);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (21, 'Списание остатков кассы', 'Cash balance write-off', 0, 1, NULL, 'T', 21);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (22, 'Ввод остатков на контрагента', 'Opening counterparty balance', 0, 1, NULL, 'T', 22);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (23, 'Расчет с контрагентом', 'Settlement with counterparty', 0, 1, NULL, 'T', 23);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (24, 'Заказ поставщику', 'Order to supplier', 0, 1, 1, 'T', 24);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (25, 'Заказ перемещения', 'Transfer order', 0, 1, 2, 'T', 25);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (26, 'Заказ расхода', 'Issue order', 0, 1, 3, 'T', 26);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (27, 'Заказ покупателя', 'Customer order', 0, 1, 4, 'T', 27);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (28, 'Сброс заказа поставщику', 'Order to supplier reset', 0, 1, 1, 'T', 28);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (29, 'Сброс заказа перемещения', 'Transfer order reset', 0, 1, 2, 'T', 29);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (30, 'Сброс заказа расхода', 'Issue order reset', 0, 1, 3, 'T', 30);
INSERT INTO MTDOCTYPE (ID, NAME_RUS, NAME_ENG, OPER, OPERJ, KINDZAK_ID, ACTIVEFLAG, ORDERNUM) VALUES (31, 'Сброс заказа покупателя', 'Customer order reset', 0, 1, 4, 'T', 31);

INSERT INTO MTJOURNAL (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (1, 'Журнал документов', 'Journal of documents', 'T', 1);
INSERT INTO MTJOURNAL (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (2, 'Журнал движений', 'Journal of movements', 'T', 2);
INSERT INTO MTJOURNAL (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (3, 'Журнал остатков', 'Stock journal', 'T', 3);
INSERT INTO MTJOURNAL (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (4, 'Журнал действий пользователей', 'Action log', 'T', 4);
INSERT INTO MTJOURNAL (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (5, 'Журнал документов продавца', 'Seller document list', 'T', 5);

INSERT INTO MTREPORT (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (1, 'Приход на склад', 'Receipts to the warehouse', 'T', 1);
INSERT INTO MTREPORT (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (2, 'Расход со склада', 'Issues from the warehouse', 'T', 2);
INSERT INTO MTREPORT (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (3, 'Товары на объектах', 'Goods on objects', 'T', 3);
INSERT INTO MTREPORT (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (4, 'Карточка объекта', 'Object card', 'T', 4);
INSERT INTO MTREPORT (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (5, 'Карточка центра затрат', 'Cost centre card', 'T', 5);
INSERT INTO MTREPORT (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (6, 'Реализация со склада', 'Sales from the warehouse', 'T', 6);
INSERT INTO MTREPORT (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (7, 'Прибыль от реализации со склада', 'Profit on sales from the warehouse', 'T', 7);
INSERT INTO MTREPORT (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (8, 'Реализация и наличие на складе', 'Sales and stock at the warehouse', 'T', 8);
INSERT INTO MTREPORT (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (9, 'Перемещение со склада', 'Transfers from the warehouse', 'T', 9);
INSERT INTO MTREPORT (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (10, 'Наличие на складе', 'Stock at the warehouse', 'T', 10);
INSERT INTO MTREPORT (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (11, 'Наличие по складам', 'Stock by warehouses', 'T', 11);
INSERT INTO MTREPORT (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (12, 'Заказано товаров', 'Goods ordered', 'T', 12);
INSERT INTO MTREPORT (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (13, 'Прайс-лист', 'Price list', 'T', 13);
INSERT INTO MTREPORT (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (14, 'Ценники', 'Price tags', 'T', 14);
INSERT INTO MTREPORT (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (15, 'Товары для заказа', 'Goods to order', 'T', 15);
INSERT INTO MTREPORT (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (16, 'Бланк заказа для клиентов', 'Order form for customers', 'T', 16);
INSERT INTO MTREPORT (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (17, 'Карточка товара', 'Goods card', 'T', 17);
INSERT INTO MTREPORT (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (18, 'Оборотно-сальдовая ведомость', 'Turnover balance sheet', 'T', 18);
INSERT INTO MTREPORT (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (19, 'Отчет по кассе', 'Cash report', 'T', 19);
INSERT INTO MTREPORT (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (20, 'Задолженности контрагентов', 'Counterparty debts', 'T', 20);
INSERT INTO MTREPORT (ID, NAME_RUS, NAME_ENG, ACTIVEFLAG, ORDERNUM) VALUES (21, 'Карточка контрагента', 'Counterparty card', 'T', 21);

COMMIT;
