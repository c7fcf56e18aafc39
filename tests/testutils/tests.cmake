kal_add_test(tst_testui LABELS gui)
