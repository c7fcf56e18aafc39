/*
  KALMIRA database: fixed rows every database has.
  Code tables, special rows ("none" rows with ID -1, tree roots with ID 0, "all warehouses" -2),
  the settings row, and what a cleared database is rebuilt with: the main warehouse (ID 1)
  and the administrator (ID 1, login 'Администратор', password 123, stored as a PBKDF2 hash).
  Run after metadata.sql: the administrator's book and report rights come from MTBOOK/MTREPORT.
*/

/* ------------------------------------------------------- document kinds */
/* OPER: -1 goods leave the warehouse, 0 no movement, 1 goods arrive.
   OPERJ: sign in the journal of movements (returns net against their base kind). */
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES ( 1, 'Приход', 1, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES ( 2, 'Возврат поставщику', -1, -1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES ( 3, 'Расход', -1, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES ( 4, 'Возврат расхода', 1, -1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES ( 5, 'Перемещение', -1, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES ( 6, 'Возврат перемещения', 1, -1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES ( 7, 'Ввод остатков на склад', 1, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES ( 8, 'Списание остатков со склада', -1, -1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES ( 9, 'Реализация', -1, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (10, 'Возврат реализации', 1, -1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (11, 'Приход в кассу', 0, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (12, 'Расход из кассы', 0, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (13, 'Доверенность', 0, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (14, 'Счет', 0, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (15, 'Счет-фактура', 0, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (16, 'Сборка', 1, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (17, 'Разборка', -1, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (18, 'Ввод остатков на объект', 0, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (19, 'Списание остатков с объекта', 0, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (20, 'Ввод остатков кассы', 0, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (21, 'Списание остатков кассы', 0, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (22, 'Ввод остатков на контрагента', 0, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (23, 'Расчет с контрагентом', 0, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (24, 'Заказ поставщику', 0, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (25, 'Заказ перемещения', 0, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (26, 'Заказ расхода', 0, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (27, 'Заказ покупателя', 0, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (28, 'Сброс заказа поставщику', 0, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (29, 'Сброс заказа перемещения', 0, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (30, 'Сброс заказа расхода', 0, 1);
INSERT INTO KINDDOC (ID, NAME, OPER, OPERJ) VALUES (31, 'Сброс заказа покупателя', 0, 1);

/* ------------------------------------------------------- applications */
INSERT INTO KINDAPPL (ID, NAME) VALUES (1, 'Менеджер');
INSERT INTO KINDAPPL (ID, NAME) VALUES (2, 'Продавец');

/* ------------------------------------------------------- action-log operations */
INSERT INTO OPER (ID, NAME) VALUES ( 1, 'Создание документа');
INSERT INTO OPER (ID, NAME) VALUES ( 2, 'Создание копии документа');
INSERT INTO OPER (ID, NAME) VALUES ( 3, 'Открытие документа');
INSERT INTO OPER (ID, NAME) VALUES ( 4, 'Сохранение документа');
INSERT INTO OPER (ID, NAME) VALUES ( 5, 'Закрытие документа');
INSERT INTO OPER (ID, NAME) VALUES ( 6, 'Добавление строки документа');
INSERT INTO OPER (ID, NAME) VALUES ( 7, 'Открытие окна новой строки');
INSERT INTO OPER (ID, NAME) VALUES ( 8, 'Окно строки: кнопка Ok');
INSERT INTO OPER (ID, NAME) VALUES ( 9, 'Окно строки: кнопка Добавить');
INSERT INTO OPER (ID, NAME) VALUES (10, 'Открытие окна строки для изменения');
INSERT INTO OPER (ID, NAME) VALUES (11, 'Изменение строки документа');
INSERT INTO OPER (ID, NAME) VALUES (12, 'Удаление строки документа');
INSERT INTO OPER (ID, NAME) VALUES (13, 'Открытие окна отчета');
INSERT INTO OPER (ID, NAME) VALUES (14, 'Закрытие окна отчета');
INSERT INTO OPER (ID, NAME) VALUES (15, 'Открытие справочника');
INSERT INTO OPER (ID, NAME) VALUES (16, 'Закрытие справочника');
INSERT INTO OPER (ID, NAME) VALUES (17, 'Ошибка сохранения в справочнике');
INSERT INTO OPER (ID, NAME) VALUES (18, 'Открытие окна рабочих периодов');
INSERT INTO OPER (ID, NAME) VALUES (19, 'Закрытие окна рабочих периодов');
INSERT INTO OPER (ID, NAME) VALUES (20, 'Открытие шаблона в дизайнере');
INSERT INTO OPER (ID, NAME) VALUES (21, 'Закрытие дизайнера отчетов');
INSERT INTO OPER (ID, NAME) VALUES (22, 'Ошибка базы данных');
INSERT INTO OPER (ID, NAME) VALUES (23, 'Ошибка программы');
INSERT INTO OPER (ID, NAME) VALUES (24, 'Вход в программу');
INSERT INTO OPER (ID, NAME) VALUES (25, 'Отключение от базы / закрытие программы');
INSERT INTO OPER (ID, NAME) VALUES (26, 'Удаление документа');
INSERT INTO OPER (ID, NAME) VALUES (27, 'Формирование отчета');
INSERT INTO OPER (ID, NAME) VALUES (28, 'Закрытие рабочего периода');
INSERT INTO OPER (ID, NAME) VALUES (29, 'Открытие закрытого рабочего периода');
INSERT INTO OPER (ID, NAME) VALUES (30, 'Создание рабочего периода');
INSERT INTO OPER (ID, NAME) VALUES (31, 'Удаление рабочего периода');
INSERT INTO OPER (ID, NAME) VALUES (32, 'Добавление записи справочника');
INSERT INTO OPER (ID, NAME) VALUES (33, 'Добавление записи копированием');
INSERT INTO OPER (ID, NAME) VALUES (34, 'Изменение записи справочника');
INSERT INTO OPER (ID, NAME) VALUES (35, 'Удаление записи справочника');
INSERT INTO OPER (ID, NAME) VALUES (36, 'Добавление строки комплектующего');
INSERT INTO OPER (ID, NAME) VALUES (37, 'Открытие окна нового комплектующего');
INSERT INTO OPER (ID, NAME) VALUES (38, 'Открытие окна комплектующего для изменения');
INSERT INTO OPER (ID, NAME) VALUES (39, 'Изменение строки комплектующего');
INSERT INTO OPER (ID, NAME) VALUES (40, 'Удаление строки комплектующего');
INSERT INTO OPER (ID, NAME) VALUES (41, 'Окно комплектующего: кнопка Ok');
INSERT INTO OPER (ID, NAME) VALUES (42, 'Инвентаризация');

/* ------------------------------------------------------- access levels */
/* Per warehouse. Level 1 is kept for older databases; the clients do not offer it. */
INSERT INTO SDOSTUP (ID, NAME, COMMENT) VALUES (0, 'Нет доступа',
  'Склад недоступен: журнал документов склада не показывается.');
INSERT INTO SDOSTUP (ID, NAME, COMMENT) VALUES (1, 'Не используется',
  'Уровень не используется программой; журнал документов склада не показывается.');
INSERT INTO SDOSTUP (ID, NAME, COMMENT) VALUES (2, 'Полный доступ',
  'Ввод, редактирование и удаление документов склада.');
INSERT INTO SDOSTUP (ID, NAME, COMMENT) VALUES (3, 'Только просмотр',
  'Журнал документов склада виден, создавать и изменять документы нельзя.');
INSERT INTO SDOSTUP (ID, NAME, COMMENT) VALUES (4, 'Ввод документов',
  'Создание документов и обмен; изменять можно только документы, созданные в этом сеансе; удалять нельзя.');

/* Per document kind: 0 hidden, 1 visible, 2 visible plus the operations allowed by the flags. */
INSERT INTO DOSTUPD (ID, NAME) VALUES (0, 'Нет доступа');
INSERT INTO DOSTUPD (ID, NAME) VALUES (1, 'Просмотр');
INSERT INTO DOSTUPD (ID, NAME) VALUES (2, 'Просмотр и операции');

/* ------------------------------------------------------- prices and taxes */
/* IDs are the index of the price-kind box. */
INSERT INTO KINDREALIZ (ID, NAME) VALUES (0, 'По цене списания * наценку');
INSERT INTO KINDREALIZ (ID, NAME) VALUES (1, 'По продажной цене 1');
INSERT INTO KINDREALIZ (ID, NAME) VALUES (2, 'По продажной цене 2');
INSERT INTO KINDREALIZ (ID, NAME) VALUES (3, 'По продажной цене 3');
INSERT INTO KINDREALIZ (ID, NAME) VALUES (4, 'По продажной цене 4');
INSERT INTO KINDREALIZ (ID, NAME) VALUES (5, 'По продажной цене 5');
INSERT INTO KINDREALIZ (ID, NAME) VALUES (6, 'По продажной цене 6');
INSERT INTO KINDREALIZ (ID, NAME) VALUES (7, 'По продажной цене 7');
INSERT INTO KINDREALIZ (ID, NAME) VALUES (8, 'По продажной цене 8');

INSERT INTO KINDSPIS (ID, NAME) VALUES (1, 'По средней цене');
INSERT INTO KINDSPIS (ID, NAME) VALUES (2, 'По учетной цене');

INSERT INTO KINDNDS (ID, NAME) VALUES (0, 'Налоги сверху');
INSERT INTO KINDNDS (ID, NAME) VALUES (1, 'Налоги в том числе');

/* 0 "both" is also the kind of the "none" counterparty; all three are offered in the dialog. */
INSERT INTO KINDCAGENT (ID, NAME, SLUG) VALUES (0, 'Поставщик и покупатель', 'F');
INSERT INTO KINDCAGENT (ID, NAME, SLUG) VALUES (1, 'Поставщик', 'F');
INSERT INTO KINDCAGENT (ID, NAME, SLUG) VALUES (2, 'Покупатель', 'F');

/* ------------------------------------------------------- goods parameters */
/* The four categories caption parameters 1..4 (first four rows in ID order). */
INSERT INTO PARAMGR (ID, NAME, PARENT_ID, LEVELI) VALUES (1, 'Размер', -1, 0);
INSERT INTO PARAMGR (ID, NAME, PARENT_ID, LEVELI) VALUES (2, 'Цвет', -1, 0);
INSERT INTO PARAMGR (ID, NAME, PARENT_ID, LEVELI) VALUES (3, 'Модель', -1, 0);
INSERT INTO PARAMGR (ID, NAME, PARENT_ID, LEVELI) VALUES (4, 'Сорт', -1, 0);

INSERT INTO PARAM (ID, NAME, PAR_ID, GR_ID, SLUG) VALUES (-1, '<нет>', 0, NULL, 'T');

/* ------------------------------------------------------- "none" rows and roots */
INSERT INTO CENTRZAT (ID, NAME, NAMEOTDEL, SLUG) VALUES (-1, '<Нет>', '<Нет>', 'T');
INSERT INTO OBEKT (ID, NAME, KINDOB_ID, CENTRZAT_ID, SLUG) VALUES (-1, '<Нет>', 1, -1, 'T');
INSERT INTO SOTRUD (ID, TABNOM, FAM, IMJ, OTC, DOLGNOST, SLUG) VALUES (-1, '-', '<Нет>', '', '', '', 'T');

INSERT INTO TOVARGR (ID, PARENT_ID, NAME, LEVELI) VALUES (0, -1, '<Товары>', 0);
INSERT INTO TOVARGD (GR_ID, USLUGAF, PARAM_USEPOS) VALUES (0, 'F', 0);

INSERT INTO CAGENTGR (ID, PARENT_ID, NAME, LEVELI, KIND_AG) VALUES (0, -1, '<Контрагенты>', 0, 0);
INSERT INTO CAGENTGD (GR_ID, KIND_AG) VALUES (0, 0);
INSERT INTO CAGENTGR (ID, PARENT_ID, NAME, LEVELI, KIND_AG) VALUES (1, 0, 'Поставщики', 1, 0);
INSERT INTO CAGENTGR (ID, PARENT_ID, NAME, LEVELI, KIND_AG) VALUES (2, 0, 'Покупатели', 1, 0);
UPDATE CAGENTGD SET KIND_AG = 1 WHERE GR_ID = 1;
UPDATE CAGENTGD SET KIND_AG = 2 WHERE GR_ID = 2;

INSERT INTO CAGENT (ID, NAME, KIND_AG, SLUG, GR_ID) VALUES (-1, '<Нет>', 0, 'T', 0);

/* Storage places: root (SLUG '3'), "all warehouses" (-2, SLUG '2'), main warehouse 1. */
INSERT INTO SLOCAT (ID, LID, NAME, PARENT_ID, LEVELI, SLUG, SKLADFLAG)
  VALUES (0, 0, '<Места хранения>', -1, 0, '3', 'F');
INSERT INTO SLOCAT (ID, LID, NAME, PARENT_ID, LEVELI, SLUG, SKLADFLAG)
  VALUES (-2, 0, '<Все склады>', -1, 1, '2', 'T');
INSERT INTO SLOCAT (ID, LID, NAME, PARENT_ID, LEVELI, SLUG, SKLADFLAG)
  VALUES (1, 1, 'Основной склад', 0, 1, '1', 'T');

/* ------------------------------------------------------- settings */
INSERT INTO UCHINFO (ID, NAMEORG, RUKOVOD, GLAVBUH, ADRESORG, INN, KPP, BANKNAME, SCHET, BANKBIK, KORSCHET,
                     NACENKA, DENED, DENEDK, KINDSPIS_ID, KINDREALIZ_ID, DOVERDAYS,
                     NALOG1_NAME, STAVKANDS, NALOG2_NAME, STAVKANDS2, USENALOG2F, NDSVAR,
                     ZAPOMPRIHCENA, USESHTRIH, ARTL_DLINA, EDIZM_DEF, CENA_UCH_DEF,
                     NUMSEP_SKLAD, NUMSEP_KINDDOC, USE_PARAMS, USE_SLOCAT,
                     ARTL_FORM, TOVAR_EANCHECK, TOVAR_EANLEN, TOVAR_EAN_AFVAR,
                     SPISCONTROL, SPISCONTROLSUM, CELYEROUND, CELYESHOWONLY, SHOW_SPOSOPL,
                     CONTROL_COMMENT, SHOW_ZAKINFO, AVAIL_PERIOD_DATE2,
                     KOEF1_EDIZM_TITLE, KOEF2_EDIZM_TITLE, KOEF1_OPER, KOEF2_OPER,
                     LOGPACKF, LOGPACKRECS, KOLVO_NF_SET_TO_ONE)
  VALUES (1, 'Моя организация', '', '', '', '', '', '', '', '', '',
          25, 'руб.', 'коп.', 1, 1, 10,
          'НДС', 20, 'Налог 2', 0, 'F', 1,
          'T', 'T', 6, NULL, NULL,
          'F', 'F', 'F', 'F',
          2, 'F', 13, 0,
          'T', 'F', 'F', 'F', 'F',
          'F', 'F', 'F',
          'Доп. ед. 1', 'Доп. ед. 2', 1, 1,
          'T', 10000, 'F');

COMMIT;

/* ------------------------------------------------------- administrator */
/* The trigger creates the rights rows; the administrator then gets full access to every
   warehouse. His password (USERSECRET) comes from sample.sql in the sample database, and
   from create-database.sh, with a salt of its own, in an empty one. */
INSERT INTO USERTAB (ID, LOGIN, PASSWD, FIO, COMMENT,
                     CHOOSE_RPERIOD, WORK_REPORTS, WORK_RPERIOD, WORK_DB, RM_MAN, RM_KAS, RM,
                     APP_MANAG, APP_PROD, APP_KLAD, PROD_EN_CHCENA, PROD_EN_OTHDOCS,
                     MAN_DATE_CUR, MAN_DATE_CURORMORE, COM_SEL_REALCENA_EN)
  VALUES (1, 'Администратор',
          NULL,
          'Администратор системы', 'Администратор (не удалять)',
          'T', 'T', 'T', 'T', 'T', 'T', 0,
          'T', 'T', 'T', 'T', 'T',
          'F', 'F', 'T');
UPDATE USERDOST SET DOSTUP_ID = 2 WHERE USER_ID = 1;
UPDATE USERDOCDOST SET DOSTUPD_ID = 2, INSRT_ENABLED = 'T', EDIT_ENABLED = 'T', DELT_ENABLED = 'T' WHERE USER_ID = 1;
UPDATE DOSTUPBOOKS SET BENABLED = 'T' WHERE USER_ID = 1;
UPDATE DOSTUPREPORTS SET RENABLED = 'T' WHERE USER_ID = 1;

/* Identifiers issued from here on must not collide with the rows above. */
SET GENERATOR GEN_USERTAB_ID TO 1;
SET GENERATOR GEN_SLOCAT_ID TO 1;
SET GENERATOR GEN_CAGENTGR_ID TO 2;
SET GENERATOR GEN_TOVARGR_ID TO 0;
SET GENERATOR GEN_PARAM_ID TO 0;

COMMIT;
