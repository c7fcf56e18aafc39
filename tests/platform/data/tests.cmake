kal_add_test(tst_decimal LIBS platform_data LABELS unit)
kal_add_test(tst_filterexpression LIBS platform_data LABELS unit)
kal_add_test(tst_dataset LIBS platform_data LABELS db)
kal_add_test(tst_apply LIBS platform_data LABELS db)
