kal_add_test(tst_sellermain LIBS seller LABELS gui)
