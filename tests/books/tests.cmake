kal_add_test(tst_books LIBS books shell LABELS gui db)
kal_add_test(tst_treebooks LIBS books documents catalogue shell LABELS gui db)
kal_add_test(tst_goodslabels LIBS books reports shell LABELS gui db)
