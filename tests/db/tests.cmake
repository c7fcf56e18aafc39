# database tests are added here
