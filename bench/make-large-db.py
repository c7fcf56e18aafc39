#!/usr/bin/env python3
"""Writes the SQL that fills a fresh KALMIRA database with a large trading history.

Used by make-large-db.sh; prints the script on standard output. Goods and groups are
written as plain INSERTs (names are made here from word lists); documents and lines are
made on the server by one EXECUTE BLOCK per period, which is what makes the run fast.
"""
import os
import random
import sys
from datetime import date

PERIODS = int(sys.argv[1]) if len(sys.argv) > 1 else 12
GOODS = 20000
# the same volume per period whatever the count (smaller for a quick try)
DOCS_PER_PERIOD = int(os.environ.get('KALMIRA_DOCS_PER_PERIOD', 200000 // 12))
LINES_PER_DOC = 10                   # on average (1..19)

rnd = random.Random(20240601)

GROUPS = {
    'Канцтовары': ['Ручки', 'Карандаши', 'Тетради', 'Бумага', 'Папки', 'Степлеры и скобы', 'Клей', 'Маркеры'],
    'Бытовая химия': ['Средства для посуды', 'Стиральные порошки', 'Чистящие средства', 'Освежители', 'Мыло'],
    'Продукты': ['Крупы', 'Макароны', 'Сахар и соль', 'Консервы', 'Чай и кофе', 'Кондитерские изделия', 'Напитки'],
    'Хозтовары': ['Посуда', 'Инструмент', 'Лампы', 'Батарейки', 'Пакеты', 'Перчатки'],
    'Электротовары': ['Удлинители', 'Кабели', 'Розетки и выключатели', 'Светильники'],
    'Текстиль': ['Полотенца', 'Скатерти', 'Носки', 'Постельное белье'],
    'Игрушки': ['Конструкторы', 'Мягкие игрушки', 'Настольные игры', 'Куклы'],
    'Косметика': ['Шампуни', 'Кремы', 'Зубные пасты', 'Дезодоранты'],
    'Садовый инвентарь': ['Лопаты', 'Шланги', 'Семена', 'Удобрения'],
    'Автотовары': ['Масла', 'Щетки стеклоочистителя', 'Автохимия', 'Аксессуары'],
}
NOUNS = ['Ручка', 'Карандаш', 'Тетрадь', 'Бумага', 'Папка', 'Степлер', 'Клей', 'Маркер', 'Средство', 'Порошок',
         'Гель', 'Мыло', 'Крупа', 'Макароны', 'Сахар', 'Чай', 'Кофе', 'Печенье', 'Вода', 'Сок', 'Кастрюля',
         'Сковорода', 'Отвертка', 'Лампа', 'Батарейка', 'Пакет', 'Перчатки', 'Удлинитель', 'Кабель', 'Розетка',
         'Полотенце', 'Скатерть', 'Носки', 'Конструктор', 'Игра', 'Шампунь', 'Крем', 'Зубная паста', 'Лопата',
         'Шланг', 'Семена', 'Масло моторное', 'Щетка']
ADJS = ['синий', 'черный', 'красный', 'белый', 'зеленый', 'большой', 'малый', 'детский', 'профессиональный',
        'классический', 'универсальный', 'экономичный', 'усиленный', 'мягкий', 'прочный', 'летний', 'зимний']
BRANDS = ['«Северный ветер»', '«Радуга»', '«Березка»', '«Волга»', '«Мастер»', '«Уют»', '«Чистюля»', '«Снежок»',
          '«Кубань»', '«Алтай»', '«Заря»', '«Восток»', '«Практик»', '«Дачник»', '«Люкс»']
SIZES = ['0,5 л', '1 л', '1,5 л', '250 г', '500 г', '1 кг', '3 кг', '10 шт.', '20 шт.', '48 л.', 'А4', 'А5',
         '2 м', '5 м', '3 м', 'XL', 'M', '№24', '10 мл', '100 мл']


def q(text):
    return "'" + text.replace("'", "''") + "'"


out = []
w = out.append
w('SET NAMES UTF8;')
w('SET AUTODDL ON;')
w('ALTER TRIGGER DOCS_AIUD INACTIVE;')
# The history is loaded into periods that are already closed, past the guards.
w('ALTER TRIGGER DOCS_BIUD_GUARD INACTIVE;')
w('ALTER TRIGGER MOVES_BIUD_GUARD INACTIVE;')
w('COMMIT;')

# warehouses and storage places (warehouse 1 exists)
w("INSERT INTO SLOCAT (ID, LID, NAME, PARENT_ID, LEVELI, SLUG, SKLADFLAG) VALUES (2, 2, 'Склад магазина', 0, 1, '1', 'T');")
w("INSERT INTO SLOCAT (ID, LID, NAME, PARENT_ID, LEVELI, SLUG, SKLADFLAG) VALUES (3, 3, 'Склад на Литейном', 0, 1, '1', 'T');")
slocat = 10
places = {1: [1], 2: [2], 3: [3]}
for wh in (1, 2, 3):
    for k in range(1, 4):
        slocat += 1
        w(f"INSERT INTO SLOCAT (ID, LID, NAME, PARENT_ID, LEVELI, SLUG, SKLADFLAG) VALUES ({slocat}, {k}, 'Стеллаж {k}', {wh}, 2, '1', 'F');")
        places[wh].append(slocat)
w(f'SET GENERATOR GEN_SLOCAT_ID TO {slocat};')
w("INSERT INTO EDIZM (ID, NAME, FULLNAME, OKEI_KOD) VALUES (1, 'шт', 'Штука', '796');")
w("INSERT INTO EDIZM (ID, NAME, FULLNAME, OKEI_KOD) VALUES (2, 'кг', 'Килограмм', '166');")
w("INSERT INTO EDIZM (ID, NAME, FULLNAME, OKEI_KOD) VALUES (3, 'упак', 'Упаковка', '778');")
w("INSERT INTO CAGENT (ID, NAME, KIND_AG, GR_ID) VALUES (1, 'ООО «Оптторг»', 1, 1);")
w("INSERT INTO CAGENT (ID, NAME, KIND_AG, GR_ID) VALUES (2, 'Розничный покупатель', 2, 2);")
w('SET GENERATOR GEN_CAGENT_ID TO 2;')

# groups: ten top groups with their subgroups
gid = 0
leaf_groups = []
for top, subs in GROUPS.items():
    gid += 1
    top_id = gid
    w(f'INSERT INTO TOVARGR (ID, PARENT_ID, NAME, LEVELI) VALUES ({top_id}, 0, {q(top)}, 1);')
    for sub in subs:
        gid += 1
        w(f'INSERT INTO TOVARGR (ID, PARENT_ID, NAME, LEVELI) VALUES ({gid}, {top_id}, {q(sub)}, 2);')
        leaf_groups.append(gid)
w(f'SET GENERATOR GEN_TOVARGR_ID TO {gid};')
w('COMMIT;')

for i in range(1, GOODS + 1):
    noun = rnd.choice(NOUNS)
    name = f'{noun} {rnd.choice(ADJS)} {rnd.choice(BRANDS)} {rnd.choice(SIZES)}'
    price = rnd.randint(500, 500000) / 100
    w('INSERT INTO TOVAR (ID, KOD, ARTIKUL, EAN13, KRNAME, NAME, GR_ID, DEF_EDIZM_ID, CENA_UCH, PROD_CENA1, PROD_CENA2, USLUGAF) '
      f"VALUES ({i}, {i}, '{i:06d}', '46{i:011d}', {q(noun)}, {q(name)}, {rnd.choice(leaf_groups)}, "
      f"{rnd.choice((1, 1, 1, 2, 3))}, {price:.2f}, {price * 1.4:.2f}, {price * 1.3:.2f}, 'F');")
    if i % 2000 == 0:
        w('COMMIT;')
w(f'SET GENERATOR GEN_TOVAR_ID TO {GOODS};')
w('COMMIT;')

# monthly periods ending with the current month; the database came with the current one
today = date.today()
months = []
y, m = today.year, today.month
for _ in range(PERIODS):
    months.append((y, m))
    m -= 1
    if m == 0:
        y, m = y - 1, 12
months.reverse()
w('DELETE FROM RPERIOD;')
for n, (y, m) in enumerate(months, start=1):
    d1 = date(y, m, 1)
    d2 = date(y + (m == 12), m % 12 + 1, 1)
    act = '*' if n == len(months) else '#'
    w(f"INSERT INTO RPERIOD (ID, DATE_1, DATE_2, ACT, SUM_OST, SUM_OSTSOTR, SUM_CAGENT, SUM_KS) "
      f"VALUES ({n}, DATE '{d1}', DATEADD(-1 DAY TO DATE '{d2}'), '{act}', 0, 0, 0, 0);")
w(f'SET GENERATOR GEN_RPERIOD_ID TO {len(months)};')
# The first period opens with every goods at every place of every warehouse, as a
# database that has been in use for a while does.
w('INSERT INTO OSTATOK (RPERIOD_ID, SKLAD_ID, SLOCAT_ID, ELEMENT_ID, EDIZM_ID, KOLVO, SUMMA) '
  'SELECT 1, COALESCE(NULLIF(S.PARENT_ID, 0), S.ID), S.ID, T.ID, 1, 50, 50 * T.CENA_UCH '
  "FROM SLOCAT S CROSS JOIN TOVAR T WHERE S.SLUG = '1' AND (S.SKLADFLAG = 'T' OR S.PARENT_ID > 0);")
w('COMMIT;')

w('SET TERM ^ ;')
for n in range(1, len(months) + 1):
    # Kinds by share: receipts 30 %, sales 40 %, issues 20 %, transfers 10 %.
    w(f'''EXECUTE BLOCK AS
DECLARE I INTEGER = 0;
DECLARE J INTEGER;
DECLARE NL INTEGER;
DECLARE DOC INTEGER;
DECLARE KIND INTEGER;
DECLARE SK INTEGER;
DECLARE SKK INTEGER;
DECLARE D1 DATE;
DECLARE DAYS INTEGER;
DECLARE EL INTEGER;
DECLARE KOL NUMERIC(15,3);
DECLARE CENA NUMERIC(15,2);
DECLARE SUMMA NUMERIC(15,2);
DECLARE TOTAL NUMERIC(15,2);
DECLARE SL INTEGER;
DECLARE SLK INTEGER;
BEGIN
  SELECT DATE_1, DATE_2 - DATE_1 + 1 FROM RPERIOD WHERE ID = {n} INTO :D1, :DAYS;
  WHILE (I < {DOCS_PER_PERIOD}) DO
  BEGIN
    I = I + 1;
    DOC = GEN_ID(GEN_DOCS_ID, 1);
    KIND = DECODE(MOD(I, 10), 0, 1, 1, 1, 2, 1, 3, 9, 4, 9, 5, 9, 6, 9, 7, 3, 8, 3, 5);
    SK = 1 + MOD(I, 3);
    SKK = IIF(KIND = 5, 1 + MOD(SK, 3), NULL);
    NL = 1 + CAST(RAND() * {2 * LINES_PER_DOC - 2} AS INTEGER);
    INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID, SKLADKOR_ID, POSTAV_ID,
                      POKUP_ID, COMMENT, CREATOR_ID, MODIFIER_ID, NDSVDOC, DOSTFAKT)
      VALUES (:DOC, :KIND, {n}, DATEADD(MOD(:I, :DAYS) DAY TO :D1), :I, 0, :SK, :SKK,
              IIF(:KIND = 1, 1, -1), IIF(:KIND = 9, 2, -1), 'Документ ' || :I, 1, 1, 1, 'T');
    J = 0;
    TOTAL = 0;
    WHILE (J < NL) DO
    BEGIN
      J = J + 1;
      EL = 1 + CAST(RAND() * {GOODS - 1} AS INTEGER);
      KOL = IIF(KIND = 1, 20, 1) + CAST(RAND() * 10 AS INTEGER);
      SELECT CENA_UCH FROM TOVAR WHERE ID = :EL INTO :CENA;
      SUMMA = KOL * CENA;
      TOTAL = TOTAL + SUMMA;
      SL = IIF(MOD(J, 2) = 0, SK, SK * 3 + 8 + MOD(J, 3));
      SLK = IIF(KIND = 5, SKK, NULL);
      INSERT INTO MOVES (ID, DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, DIR_FLAG, SLOCAT_ID, SLOCATKOR_ID)
        VALUES (GEN_ID(GEN_MOVES_ID, 1), :DOC, :EL, :KOL, 1, :CENA, :SUMMA, :J, 1, :SL, :SLK);
    END
    UPDATE DOCS SET SUMMA = :TOTAL WHERE ID = :DOC;
  END
END^
COMMIT^''')
    if n < len(months):
        # closing stock of this period is the next one's opening balance
        w(f'''EXECUTE BLOCK AS
DECLARE D2 DATE;
DECLARE WH INTEGER;
BEGIN
  SELECT DATE_2 FROM RPERIOD WHERE ID = {n} INTO :D2;
  FOR SELECT ID FROM SLOCAT WHERE SLUG = '1' AND SKLADFLAG = 'T' INTO :WH DO
    INSERT INTO OSTATOK (RPERIOD_ID, SKLAD_ID, SLOCAT_ID, ELEMENT_ID, EDIZM_ID, PARAM1_ID, PARAM2_ID,
                         PARAM3_ID, PARAM4_ID, KOLVO, SUMMA)
      SELECT {n + 1}, :WH, SLOCAT_ID, ELEMENT_ID, EDIZM_ID, PARAM1_ID, PARAM2_ID, PARAM3_ID, PARAM4_ID, KOLVO, SUMMA
        FROM P_NALICHD(:D2, :WH);
END^
COMMIT^''')
w('SET TERM ; ^')
w('UPDATE RPERIOD R SET DOCS_CNT = (SELECT COUNT(*) FROM DOCS D WHERE D.RPERIOD_ID = R.ID);')
w('ALTER TRIGGER DOCS_AIUD ACTIVE;')
w('ALTER TRIGGER DOCS_BIUD_GUARD ACTIVE;')
w('ALTER TRIGGER MOVES_BIUD_GUARD ACTIVE;')
w('COMMIT;')
# Index statistics were taken on empty tables; without fresh ones the optimizer
# scans MOVES instead of reaching it through DOCS.
w('SET TERM ^ ;')
w('''EXECUTE BLOCK AS
DECLARE NAME VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :NAME DO
    EXECUTE STATEMENT 'SET STATISTICS INDEX "' || NAME || '"';
END^''')
w('SET TERM ; ^')
w('COMMIT;')
sys.stdout.write('\n'.join(out) + '\n')
