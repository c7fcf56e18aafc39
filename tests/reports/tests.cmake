kal_add_test(tst_reportframework LIBS reports shell common LABELS gui db)
