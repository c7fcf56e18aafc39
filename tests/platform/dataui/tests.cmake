kal_add_test(tst_datasetmodel LIBS platform_dataui LABELS gui)
kal_add_test(tst_datasettreemodel LIBS platform_dataui LABELS db)
