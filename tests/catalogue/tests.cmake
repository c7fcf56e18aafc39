kal_add_test(tst_cataloguelogic LIBS catalogue LABELS unit)
kal_add_test(tst_stock LIBS catalogue LABELS db gui)
kal_add_test(tst_goodstree LIBS catalogue LABELS gui)
kal_add_test(tst_goodspickers LIBS catalogue LABELS gui)
