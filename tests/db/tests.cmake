kal_add_test(tst_schema LIBS platform_data LABELS db)
kal_add_test(tst_statements LIBS platform_data LABELS db)
kal_add_test(tst_server LIBS platform_data LABELS server)
kal_add_test(tst_docprocs LIBS documents LABELS db)
