namespace chatlet {}
