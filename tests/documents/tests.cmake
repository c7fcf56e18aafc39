kal_add_test(tst_numbering LIBS documents LABELS db)
