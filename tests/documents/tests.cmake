kal_add_test(tst_numbering LIBS documents LABELS db)
kal_add_test(tst_documentmodel LIBS documents LABELS db)
kal_add_test(tst_documentwindow LIBS documents LABELS gui)
kal_add_test(tst_linedialog LIBS documents LABELS gui)
