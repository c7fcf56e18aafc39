kal_add_test(tst_books LIBS books shell LABELS gui db)
