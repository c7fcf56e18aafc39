kal_add_test(tst_reportframework LIBS reports shell common LABELS gui db)
kal_add_test(tst_stockreports LIBS reports common LABELS gui db)
