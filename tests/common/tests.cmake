kal_add_test(tst_numberformat LIBS common LABELS unit)
kal_add_test(tst_language LIBS common LABELS gui)
